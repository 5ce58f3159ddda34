// Word lists of the sample plant. The towns are real cattle towns of the Centre-West and North,
// where the sample companies buy; the people and farms are made up from common names.
#include "plantdb/sample_names.h"

#include <cstdio>

namespace calha {
namespace {

constexpr SampleTown kTowns[] = {
    {"Barra do Garças", "MT", 51},
    {"Rondonópolis", "MT", 51},
    {"Cáceres", "MT", 51},
    {"Água Boa", "MT", 51},
    {"Nova Xavantina", "MT", 51},
    {"Juína", "MT", 51},
    {"Alta Floresta", "MT", 51},
    {"Pontes e Lacerda", "MT", 51},
    {"Confresa", "MT", 51},
    {"Vila Rica", "MT", 51},
    {"Querência", "MT", 51},
    {"Tangará da Serra", "MT", 51},
    {"Campo Grande", "MS", 50},
    {"Dourados", "MS", 50},
    {"Três Lagoas", "MS", 50},
    {"Aquidauana", "MS", 50},
    {"Coxim", "MS", 50},
    {"Naviraí", "MS", 50},
    {"Paranaíba", "MS", 50},
    {"Ribas do Rio Pardo", "MS", 50},
    {"Rio Verde", "GO", 52},
    {"Jataí", "GO", 52},
    {"Mineiros", "GO", 52},
    {"São Miguel do Araguaia", "GO", 52},
    {"Porangatu", "GO", 52},
    {"Nova Crixás", "GO", 52},
    {"Araguaína", "TO", 17},
    {"Gurupi", "TO", 17},
    {"Paraíso do Tocantins", "TO", 17},
    {"Colinas do Tocantins", "TO", 17},
    {"Guaraí", "TO", 17},
    {"Redenção", "PA", 15},
    {"Xinguara", "PA", 15},
    {"São Félix do Xingu", "PA", 15},
    {"Água Azul do Norte", "PA", 15},
    {"Araçatuba", "SP", 35},
    {"Presidente Prudente", "SP", 35},
    {"São Paulo", "SP", 35},
};

constexpr const char* kMaleNames[] = {
    "José",    "João",   "Antônio",  "Francisco", "Carlos",    "Paulo",     "Pedro",
    "Luiz",    "Marcos", "Gabriel",  "Rafael",    "Daniel",    "Marcelo",   "Bruno",
    "Eduardo", "Felipe", "Raimundo", "Rodrigo",   "Manoel",    "Sebastião", "Geraldo",
    "Valdir",  "Osmar",  "Ademir",   "Jair",      "Wanderley", "Nelson",    "Sérgio",
    "Roberto", "Ailton", "Cláudio",  "Gilmar",    "Edson",     "Vanderlei", "Otávio",
};

constexpr const char* kFemaleNames[] = {
    "Maria",     "Ana",       "Francisca", "Antônia", "Adriana", "Juliana",   "Márcia",
    "Fernanda",  "Patrícia",  "Aline",     "Sandra",  "Lúcia",   "Vera",      "Cristina",
    "Rosângela", "Terezinha", "Luciana",   "Simone",  "Marlene", "Aparecida",
};

constexpr const char* kSurnames[] = {
    "Silva",     "Santos",     "Oliveira", "Souza",     "Rodrigues", "Ferreira", "Alves",
    "Pereira",   "Lima",       "Gomes",    "Costa",     "Ribeiro",   "Martins",  "Carvalho",
    "Almeida",   "Lopes",      "Soares",   "Fernandes", "Vieira",    "Barbosa",  "Rocha",
    "Dias",      "Nascimento", "Andrade",  "Moreira",   "Nunes",     "Marques",  "Machado",
    "Mendes",    "Freitas",    "Cardoso",  "Ramos",     "Gonçalves", "Santana",  "Teixeira",
    "Borges",    "Arruda",     "Campos",   "Queiroz",   "Rezende",   "Prado",    "Junqueira",
    "Meirelles", "Figueiredo", "Bezerra",  "Coelho",    "Guimarães", "Tavares",
};

constexpr const char* kFarmNames[] = {
    "Santa Rita",     "Boa Vista",
    "São João",       "Três Irmãos",
    "Águas Claras",   "Bela Vista",
    "Esperança",      "Primavera",
    "Santo Antônio",  "Ouro Verde",
    "Barreiro",       "Santa Luzia",
    "São Francisco",  "Nossa Senhora Aparecida",
    "Estrela do Sul", "Paraíso",
    "Recanto do Sol", "Bom Jardim",
    "Cachoeira",      "Rio Bonito",
    "Serra Verde",    "Vale Verde",
    "Palmeiras",      "Buriti",
    "Jatobá",         "Aroeira",
    "Ipê Amarelo",    "Carandá",
    "Pontal",         "Retiro",
    "Santa Fé",       "Capão Alto",
    "Lagoa Seca",     "Mata Velha",
    "Boa Esperança",  "São Sebastião",
    "Água Limpa",     "Campo Alegre",
    "Sucupira",       "Piratininga",
    "Guarani",        "Alvorada",
    "Serra Dourada",  "Rio das Mortes",
};

// Weights start at first_weight and fall by one to 2, then wrap to max_weight; a remainder of 0 or
// 1 gives digit 0, otherwise 11 minus the remainder. For example, digits 1 to 9 with weights 10
// down to 2 sum to 210, remainder 1, so the digit is 0.
int mod11_digit(const int* digits, int count, int first_weight, int max_weight) {
  int sum = 0, weight = first_weight;
  for (int i = 0; i < count; ++i) {
    sum += digits[i] * weight;
    // With max_weight 9, as the CNPJ uses, a 12-digit run weighs 5,4,3,2 and then 9 down to 2. The
    // CPF's runs are at most as long as their starting weight minus one, so they never wrap.
    weight = weight == 2 ? max_weight : weight - 1;
  }
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

}  // namespace

// Each span views a constexpr array with static storage, so it stays valid for the whole program.
std::span<const SampleTown> sample_towns() { return kTowns; }
std::span<const char* const> sample_male_names() { return kMaleNames; }
std::span<const char* const> sample_female_names() { return kFemaleNames; }
std::span<const char* const> sample_surnames() { return kSurnames; }
std::span<const char* const> sample_farm_names() { return kFarmNames; }

// Worked case: 123456789 gives check digits 0, then 9 from the ten-digit sum 255 (remainder 2), so
// the result is "123.456.789-09".
std::string format_cpf(std::uint32_t first_nine) {
  int d[11];
  // Fills the digits from the last one backwards, so numbers below 100,000,000 get leading zeros
  // and any digits above the ninth are dropped.
  for (int i = 8; i >= 0; --i, first_nine /= 10) d[i] = static_cast<int>(first_nine % 10);
  // The second check digit also weighs the first, so the two calls must run in this order.
  d[9] = mod11_digit(d, 9, 10, 10);
  d[10] = mod11_digit(d, 10, 11, 11);
  // The formatted number is 14 characters, so 16 bytes leave room for the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d%d%d.%d%d%d.%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5],
                d[6], d[7], d[8], d[9], d[10]);
  return text;
}

// The root fills eight digits and the branch four, and each is padded with leading zeros. Branch 1
// becomes "0001", and digits beyond those widths are dropped.
std::string format_cnpj(std::uint32_t root, int branch) {
  int d[14];
  for (int i = 7; i >= 0; --i, root /= 10) d[i] = static_cast<int>(root % 10);
  for (int i = 11; i >= 8; --i, branch /= 10) d[i] = branch % 10;
  // Twelve digits give the first check digit with weights 5 down to 2, then 9 down to 2. The
  // second check digit covers those twelve plus the first check digit, starting at weight 6.
  d[12] = mod11_digit(d, 12, 5, 9);
  d[13] = mod11_digit(d, 13, 6, 9);
  // The 18 formatted characters and the terminator fit in 20 bytes.
  char text[20];
  std::snprintf(text, sizeof text, "%d%d.%d%d%d.%d%d%d/%d%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4],
                d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13]);
  return text;
}

}  // namespace calha
