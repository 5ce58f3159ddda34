// The recording fake of the library's operations. The stack alignment is measured through an
// aligned local whose address the compiler cannot reason about, so a misaligned entry shows.
#include "tests/library/fake_entry.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "library/library_entry.h"

namespace calha::library {
namespace fake {
namespace {

__attribute__((noinline)) bool stack_is_aligned() {
  alignas(16) volatile char probe[16] = {};
  auto address = reinterpret_cast<std::uintptr_t>(&probe[0]);
  asm volatile("" : "+r"(address));  // hides the declared alignment from the optimiser
  return address % 16 == 0;
}

Arrival& arrive(const char* operation) {
  Arrival arrival;
  arrival.operation = operation;
  arrival.stack_aligned = stack_is_aligned();
  return arrivals().emplace_back(std::move(arrival));
}

}  // namespace

std::vector<Arrival>& arrivals() {
  static std::vector<Arrival> recorded;
  return recorded;
}

std::string unknown_company_message(double codigo_empresa) {
  char code[32];
  std::snprintf(code, sizeof code, "%g", codigo_empresa);
  return std::string("Empresa ") + code + " não encontrada";
}

}  // namespace fake

void db_sync(const char* settings_ansi) {
  fake::Arrival& arrival = fake::arrive("db_sync");
  arrival.settings_pointer = settings_ansi;
  if (settings_ansi != nullptr) arrival.settings = settings_ansi;
  if (arrival.settings.find(fake::kUnreachableSettings) != std::string::npos)
    throw std::runtime_error(fake::kRefusedMessage);
}

void set_empresa(double codigo_empresa) {
  fake::arrive("set_empresa").codigo_empresa = codigo_empresa;
  if (codigo_empresa < 0) throw std::runtime_error(fake::unknown_company_message(codigo_empresa));
}

void lib_exit() { fake::arrive("lib_exit"); }

void open_report(bool modal) { fake::arrive("open_report").modal = modal; }

}  // namespace calha::library
