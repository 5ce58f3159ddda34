// Brazilian names, farms and cattle towns for the sample plant, and the formatting of Brazilian
// taxpayer numbers (CPF for people, CNPJ for firms) with their real check digits.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace calha {

struct SampleTown {
  const char* name;
  const char* state;  // UF
  int state_code;     // the state's number in national identifiers (MT 51, MS 50, ...)
};

std::span<const SampleTown> sample_towns();
std::span<const char* const> sample_male_names();
std::span<const char* const> sample_female_names();
std::span<const char* const> sample_surnames();
std::span<const char* const> sample_farm_names();  // without the word "Fazenda"

// "123.456.789-09" from the first nine digits (0 .. 999,999,999).
std::string format_cpf(std::uint32_t first_nine);
// "12.345.678/0001-95" from the eight-digit root and the branch number.
std::string format_cnpj(std::uint32_t root, int branch);

}  // namespace calha
