// The key-list table: a screen fills rows of (key, value) under its own key so that its report
// query can join against the chosen values. A value goes into the column of its kind; kinds the
// table has no column for are refused before anything reaches the database.
#pragma once

#include <cstdint>

#include "core/value.h"
#include "data/connection.h"
#include "session/global_library.h"

namespace calha {

void LimpaClausulaIn(std::int32_t Chave, Connection& connection = main_connection());
void InsereClausulaIn(std::int32_t Chave, const Value& Dados,
                      Connection& connection = main_connection());

// The refusal's message.
inline constexpr const char* kTipoDeDadoInvalido = "Tipo de dado inválido!";

}  // namespace calha
