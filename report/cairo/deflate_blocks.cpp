// Deflate as its standard lays it out: a block's literal/length and distance code lengths are sent
// run-length coded with a third Huffman code, then its symbols. The tokens of a block are kept
// until it is full so its codes can be built from its own counts; a block holds a bounded number
// of tokens, so memory stays flat whatever the page.
#include "report/cairo/deflate_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace calha {
namespace {

// Enough tokens for the codes to follow one band of a page, few enough for the token buffer to
// stay small; a block's header is about a hundred bytes.
constexpr std::size_t kBlockTokens = 1 << 14;
constexpr int kMaxCodeLength = 15;
constexpr int kMaxCodeLengthCodeLength = 7;
constexpr int kEndOfBlock = 256;

constexpr std::uint8_t kLengthExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kDistExtraBits[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint16_t kDistBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The order the code length code's lengths are sent in.
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr std::uint8_t kRunExtraBits[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 2, 3, 7};

// Length symbol (less 257) of every length 3 to 258, distance symbol of every distance less one
// below 256 and of every (distance - 1) >> 7 from 2 up.
struct SymbolTables {
  std::uint8_t length_symbol[259];
  std::uint8_t dist_symbol_low[256];
  std::uint8_t dist_symbol_high[256];
};

constexpr SymbolTables make_symbol_tables() {
  SymbolTables t{};
  for (int s = 0; s < 29; ++s)
    for (int length = kLengthBase[s]; length < (s == 28 ? 259 : kLengthBase[s + 1]); ++length)
      t.length_symbol[length] = static_cast<std::uint8_t>(s);
  t.length_symbol[258] = 28;  // 258 has a symbol of its own, not 284's last extra value
  for (int s = 0; s < 30; ++s) {
    const int end = s == 29 ? 32769 : kDistBase[s + 1];
    for (int d = kDistBase[s]; d < end; ++d) {
      if (d - 1 < 256)
        t.dist_symbol_low[d - 1] = static_cast<std::uint8_t>(s);
      else
        t.dist_symbol_high[(d - 1) >> 7] = static_cast<std::uint8_t>(s);
    }
  }
  return t;
}
constexpr SymbolTables kSymbols = make_symbol_tables();

// Code lengths of at most `limit` bits for `counts`, Huffman's where it fits: the tree is built
// with two queues over the symbols sorted by count; too deep a tree has its deepest codes moved up,
// each step keeping Kraft's sum, and the lengths are dealt out again, the shortest to the most
// frequent. Symbols never seen get length 0; at least two symbols get a code, as decoders want a
// complete code.
void code_lengths(const std::uint32_t* counts, int size, int limit, std::uint8_t* lengths) {
  std::array<int, 288> symbols;
  int n = 0;
  for (int s = 0; s < size; ++s) {
    lengths[s] = 0;
    if (counts[s]) symbols[n++] = s;
  }
  for (int s = 0; n < 2; ++s)
    if (!counts[s]) symbols[n++] = s;
  std::sort(symbols.begin(), symbols.begin() + n,
            [&](int a, int b) { return counts[a] != counts[b] ? counts[a] < counts[b] : a < b; });
  // Nodes 0..n-1 are the leaves in that order, n.. the internal nodes as they are made (their
  // weights never fall, so the two queues stay sorted).
  std::array<std::uint64_t, 2 * 288> weight;
  std::array<int, 2 * 288> parent;
  for (int i = 0; i < n; ++i) weight[i] = counts[symbols[i]];
  int leaf = 0, inner = n;
  const auto lightest = [&](int made) {
    return leaf < n && (inner >= made || weight[leaf] <= weight[inner]) ? leaf++ : inner++;
  };
  for (int made = n; made < 2 * n - 1; ++made) {
    const int a = lightest(made), b = lightest(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
  }
  std::array<int, 2 * 288> depth;
  depth[2 * n - 2] = 0;
  std::array<int, 64> at_length{};
  for (int node = 2 * n - 3; node >= 0; --node) {
    depth[node] = depth[parent[node]] + 1;
    if (node < n) ++at_length[std::min(depth[node], limit)];
  }
  // Kraft's sum in units of 2^-limit; each step takes one code from the deepest level and splits a
  // shorter one in two, a unit less.
  std::uint32_t kraft = 0;
  for (int l = 1; l <= limit; ++l) kraft += static_cast<std::uint32_t>(at_length[l]) << (limit - l);
  for (; kraft > (1u << limit); --kraft) {
    --at_length[limit];
    for (int l = limit - 1; l > 0; --l) {
      if (at_length[l]) {
        --at_length[l];
        at_length[l + 1] += 2;
        break;
      }
    }
  }
  int next = 0;
  for (int l = limit; l > 0; --l)
    for (int k = 0; k < at_length[l]; ++k) lengths[symbols[next++]] = static_cast<std::uint8_t>(l);
}

// The canonical codes of `lengths`, bit-reversed.
void assign_codes(const std::uint8_t* lengths, int size, auto* codes) {
  int at_length[16] = {};
  for (int s = 0; s < size; ++s) ++at_length[lengths[s]];
  at_length[0] = 0;
  unsigned next[16] = {};
  for (int l = 1, code = 0; l < 16; ++l) {
    code = (code + at_length[l - 1]) << 1;
    next[l] = static_cast<unsigned>(code);
  }
  for (int s = 0; s < size; ++s) {
    const int length = lengths[s];
    unsigned code = length ? next[length]++ : 0, reversed = 0;
    for (int i = 0; i < length; ++i, code >>= 1) reversed = reversed << 1 | (code & 1);
    codes[s] = {static_cast<std::uint16_t>(reversed), static_cast<std::uint8_t>(length)};
  }
}

void store_u32(unsigned char* out, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(word >> 8 * i);
}

std::uint64_t coded_bits(const std::uint32_t* counts, const std::uint8_t* lengths, int size) {
  std::uint64_t bits = 0;
  for (int s = 0; s < size; ++s) bits += static_cast<std::uint64_t>(counts[s]) * lengths[s];
  return bits;
}

}  // namespace

DeflateBlocks::DeflateBlocks(std::string& out)
    : out_(out),
      tokens_(std::make_unique_for_overwrite<std::uint32_t[]>(kBlockTokens)),
      write_at_(out.size()) {}

void DeflateBlocks::literals(const unsigned char* bytes, std::size_t count) {
  while (count > 0) {
    if (token_count_ == kBlockTokens) flush_block(false);
    const std::size_t taken = std::min(count, kBlockTokens - token_count_);
    std::uint32_t* tokens = tokens_.get() + token_count_;
    for (std::size_t i = 0; i < taken; ++i) {
      tokens[i] = bytes[i];
      ++litlen_counts_[bytes[i]];
    }
    token_count_ += taken;
    bytes += taken;
    count -= taken;
  }
}

void DeflateBlocks::repeat(std::size_t length, unsigned distance) {
  if (length > 258 + 2) {
    const std::uint32_t whole = match_token(258, distance);
    for (; length > 258 + 2; length -= 258) add_match(whole);
  }
  if (length > 258) {  // 259 or 260: a last match of at least 3
    add_match(match_token(static_cast<unsigned>(length - 3), distance));
    length = 3;
  }
  add_match(match_token(static_cast<unsigned>(length), distance));
}

std::uint32_t DeflateBlocks::match_token(unsigned length, unsigned distance) {
  const unsigned length_symbol = kSymbols.length_symbol[length];
  const unsigned d = distance - 1;
  const unsigned dist_symbol =
      d < 256 ? kSymbols.dist_symbol_low[d] : kSymbols.dist_symbol_high[d >> 7];
  return (257 + length_symbol) | dist_symbol << 9 | (length - kLengthBase[length_symbol]) << 14 |
         (distance - kDistBase[dist_symbol]) << 19;
}

void DeflateBlocks::add_match(std::uint32_t token) {
  if (token_count_ == kBlockTokens) flush_block(false);
  tokens_[token_count_++] = token;
  ++litlen_counts_[token & 511];
  ++dist_counts_[token >> 9 & 31];
}

void DeflateBlocks::finish() {
  flush_block(true);
  if (bit_count_ > 0) put(0, (64 - bit_count_) % 8);
  while (bit_count_ > 0) {
    out_[write_at_++] = static_cast<char>(bit_buffer_);
    bit_buffer_ >>= 8;
    bit_count_ -= 8;
  }
  out_.resize(write_at_);
}

void DeflateBlocks::flush_block(bool final) {
  ++litlen_counts_[kEndOfBlock];
  // Room for the header (under 300 bytes) and the longest token, 48 bits, for every token.
  out_.resize(write_at_ + 320 + token_count_ * 6);

  std::uint8_t litlen_lengths[286], dist_lengths[30];
  code_lengths(litlen_counts_, 286, kMaxCodeLength, litlen_lengths);
  code_lengths(dist_counts_, 30, kMaxCodeLength, dist_lengths);
  const Header header(litlen_lengths, dist_lengths);
  // The extra bits are the same either way; the fixed codes need no header, and win on a short
  // block.
  std::uint8_t fixed_litlen[288], fixed_dist[30];
  std::fill(fixed_litlen, fixed_litlen + 144, 8);
  std::fill(fixed_litlen + 144, fixed_litlen + 256, 9);
  std::fill(fixed_litlen + 256, fixed_litlen + 280, 7);
  std::fill(fixed_litlen + 280, fixed_litlen + 288, 8);
  std::fill(fixed_dist, fixed_dist + 30, 5);
  const bool fixed =
      coded_bits(litlen_counts_, fixed_litlen, 286) + coded_bits(dist_counts_, fixed_dist, 30) <=
      header.bits() + coded_bits(litlen_counts_, litlen_lengths, 286) +
          coded_bits(dist_counts_, dist_lengths, 30);

  Codes codes;
  put(final ? 1 : 0, 1);
  if (fixed) {
    put(1, 2);
    assign_codes(fixed_litlen, 288, codes.litlen);
    assign_codes(fixed_dist, 30, codes.dist);
  } else {
    put(2, 2);
    assign_codes(litlen_lengths, 286, codes.litlen);
    assign_codes(dist_lengths, 30, codes.dist);
    header.write(*this);
  }
  write_tokens(codes);
  put(codes.litlen[kEndOfBlock].bits, codes.litlen[kEndOfBlock].length);

  token_count_ = 0;
  std::fill(std::begin(litlen_counts_), std::end(litlen_counts_), 0);
  std::fill(std::begin(dist_counts_), std::end(dist_counts_), 0);
}

// A dynamic block's header: both lists of code lengths as one, run-length coded (16 repeats the
// previous length 3 to 6 times, 17 and 18 send 3 to 10 and 11 to 138 zeros), in the code length
// code, whose own lengths come first.
DeflateBlocks::Header::Header(const std::uint8_t* litlen_lengths,
                              const std::uint8_t* dist_lengths) {
  litlen_count_ = 286;
  dist_count_ = 30;
  while (litlen_count_ > 257 && !litlen_lengths[litlen_count_ - 1]) --litlen_count_;
  while (dist_count_ > 1 && !dist_lengths[dist_count_ - 1]) --dist_count_;
  std::uint8_t lengths[286 + 30];
  std::memcpy(lengths, litlen_lengths, litlen_count_);
  std::memcpy(lengths + litlen_count_, dist_lengths, dist_count_);
  const int total = litlen_count_ + dist_count_;
  std::uint32_t counts[19] = {};
  const auto add = [&](int symbol, int extra) {
    runs_[run_count_++] = static_cast<std::uint16_t>(symbol | extra << 5);
    ++counts[symbol];
  };
  for (int i = 0; i < total;) {
    const std::uint8_t length = lengths[i];
    int same = 1;
    while (i + same < total && lengths[i + same] == length) ++same;
    i += same;
    if (length == 0) {
      for (; same >= 11; same -= std::min(same, 138)) add(18, std::min(same, 138) - 11);
      if (same >= 3) {
        add(17, same - 3);
        same = 0;
      }
    } else {
      add(length, 0);
      for (--same; same >= 3; same -= std::min(same, 6)) add(16, std::min(same, 6) - 3);
    }
    for (; same > 0; --same) add(length, 0);
  }
  code_lengths(counts, 19, kMaxCodeLengthCodeLength, code_length_lengths_);
  assign_codes(code_length_lengths_, 19, code_length_codes_);
  sent_ = 19;
  while (sent_ > 4 && !code_length_lengths_[kCodeLengthOrder[sent_ - 1]]) --sent_;
  bits_ = 14 + 3 * sent_;
  for (int i = 0; i < run_count_; ++i) {
    const int symbol = runs_[i] & 31;
    bits_ += code_length_codes_[symbol].length + kRunExtraBits[symbol];
  }
}

void DeflateBlocks::Header::write(DeflateBlocks& blocks) const {
  blocks.put(static_cast<unsigned>(litlen_count_ - 257), 5);
  blocks.put(static_cast<unsigned>(dist_count_ - 1), 5);
  blocks.put(static_cast<unsigned>(sent_ - 4), 4);
  for (int i = 0; i < sent_; ++i) blocks.put(code_length_lengths_[kCodeLengthOrder[i]], 3);
  for (int i = 0; i < run_count_; ++i) {
    const int symbol = runs_[i] & 31;
    const Code& code = code_length_codes_[symbol];
    blocks.put(code.bits | static_cast<std::uint64_t>(runs_[i] >> 5) << code.length,
               code.length + kRunExtraBits[symbol]);
  }
}

void DeflateBlocks::write_tokens(const Codes& codes) {
  // The bit buffer in locals, so it stays in registers; at most 48 bits a token.
  std::uint64_t buffer = bit_buffer_;
  int count = bit_count_;
  unsigned char* out = reinterpret_cast<unsigned char*>(out_.data()) + write_at_;
  for (std::size_t i = 0; i < token_count_; ++i) {
    const std::uint32_t token = tokens_[i];
    const unsigned symbol = token & 511;
    const Code& code = codes.litlen[symbol];
    if (symbol < 256) {
      buffer |= std::uint64_t{code.bits} << count;
      count += code.length;
    } else {
      const unsigned dist_symbol = token >> 9 & 31;
      const Code& dist = codes.dist[dist_symbol];
      buffer |= (code.bits | std::uint64_t{token >> 14 & 31} << code.length) << count;
      count += code.length + kLengthExtraBits[symbol - 257];
      if (count >= 32) {
        store_u32(out, static_cast<std::uint32_t>(buffer));
        out += 4;
        buffer >>= 32;
        count -= 32;
      }
      buffer |= (dist.bits | std::uint64_t{token >> 19} << dist.length) << count;
      count += dist.length + kDistExtraBits[dist_symbol];
    }
    if (count >= 32) {
      store_u32(out, static_cast<std::uint32_t>(buffer));
      out += 4;
      buffer >>= 32;
      count -= 32;
    }
  }
  bit_buffer_ = buffer;
  bit_count_ = count;
  write_at_ = static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(out_.data()));
}

void DeflateBlocks::put(std::uint64_t bits, int count) {
  bit_buffer_ |= bits << bit_count_;
  bit_count_ += count;
  if (bit_count_ >= 32) {
    store_u32(reinterpret_cast<unsigned char*>(out_.data()) + write_at_,
              static_cast<std::uint32_t>(bit_buffer_));
    write_at_ += 4;
    bit_buffer_ >>= 32;
    bit_count_ -= 32;
  }
}

}  // namespace calha
