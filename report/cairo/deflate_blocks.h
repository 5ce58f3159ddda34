// Deflate's compressed blocks from literals and matches chosen by the caller: each block gets the
// Huffman codes of its own symbols (or the fixed ones when those come out shorter), so a caller
// that finds its matches cheaply (the flat-colour page encoder) still gets entropy-coded output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace calha {

class DeflateBlocks {
 public:
  // The blocks are appended to `out`, which must outlive this.
  explicit DeflateBlocks(std::string& out);

  void literals(const unsigned char* bytes, std::size_t count);
  // `length` bytes (3 or more, any number: cut into matches of at most 258) copied from
  // `distance` (1 to 32,768) bytes back.
  void repeat(std::size_t length, unsigned distance);
  // The last block, then the bits up to a whole byte.
  void finish();

 private:
  struct Code {
    std::uint16_t bits;  // bit-reversed, as deflate sends codes first bit first
    std::uint8_t length;
  };
  struct Codes {
    Code litlen[288];
    Code dist[30];
  };

  class Header {
   public:
    Header(const std::uint8_t* litlen_lengths, const std::uint8_t* dist_lengths);
    std::uint64_t bits() const { return bits_; }
    void write(DeflateBlocks& blocks) const;

   private:
    int litlen_count_, dist_count_, sent_, run_count_ = 0;
    std::uint16_t runs_[286 + 30];  // code length symbol | its extra bits' value << 5
    std::uint8_t code_length_lengths_[19];
    Code code_length_codes_[19];
    std::uint64_t bits_;
  };

  static std::uint32_t match_token(unsigned length, unsigned distance);
  void add_match(std::uint32_t token);
  void flush_block(bool final);
  void write_tokens(const Codes& codes);
  void put(std::uint64_t bits, int count);

  std::string& out_;
  // A literal is its byte; a match is its length symbol (257 to 285, low 9 bits), distance symbol
  // (5 bits), the length's extra bits (5) and the distance's (13).
  std::unique_ptr<std::uint32_t[]> tokens_;
  std::size_t token_count_ = 0;
  std::uint32_t litlen_counts_[286] = {};
  std::uint32_t dist_counts_[30] = {};
  std::uint64_t bit_buffer_ = 0;
  int bit_count_ = 0;
  std::size_t write_at_ = 0;  // the bytes of `out_` written so far
};

}  // namespace calha
