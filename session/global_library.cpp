// The role password is an installation setting (an environment variable), never part of the
// host's settings text; it is checked before it goes into the SET ROLE statement, which cannot
// take it as a bound parameter.
#include "session/global_library.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/format_settings.h"
#include "core/role_password.h"
#include "data/database_error.h"
#include "data/query.h"
#include "session/save_log.h"

namespace calha {

TGlobal_Library* Global_Library = nullptr;

Connection& main_connection() {
  if (!Global_Library)
    throw std::logic_error(
        "O módulo de dados da sessão não existe: a biblioteca não foi iniciada ou já foi "
        "finalizada.");
  return Global_Library->DBXConnection;
}

namespace {

const std::vector<std::string> kSetEmpresa = {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"};

// The role password as the installation set it; anything but a plain word could change what the
// statement does and is refused.
std::string role_password() {
  const char* value = std::getenv(kRolePasswordSetting);
  if (!value || !*value)
    throw DatabaseError(std::string("A configuração da instalação ") + kRolePasswordSetting +
                        " (a senha do papel do banco de dados) não está definida.");
  if (!is_valid_role_password(value)) throw DatabaseError(kRolePasswordRule);
  return value;
}

void set_empresa(Connection& connection, double codigo_empresa) {
  Query statement(connection, kSetEmpresa);
  statement.param("empresa") = Value::float64(codigo_empresa);
  statement.exec();
}

}  // namespace

TGlobal_Library::TGlobal_Library() {
  DBXConnection.set_after_connect([this](Connection& c) { DBXConnectionAfterConnect(c); });
  SQLconectionThreads.set_before_connect(
      [this](Connection& c) { SQLconectionThreadsBeforeConnect(c); });
  FormCreate();
}

TGlobal_Library::~TGlobal_Library() {
  SQLconectionThreads.close();
  DBXConnection.close();
}

void TGlobal_Library::FormCreate() { SQLconectionThreads.close(); }

void set_database_role(Connection& connection) {
  Query(connection, {"SET ROLE TORVA_USER IDENTIFIED BY " + role_password()}).exec();
}

void TGlobal_Library::DBXConnectionAfterConnect(Connection& connection) {
  set_database_role(connection);
  Query statement(connection, {"BEGIN TORVA.SET_NLS_PARAMETERS; END;"});
  statement.exec();
  const auto company = FormatSettings::process().parse_number(connection.param("DEFAULT COMPANY"));
  set_empresa(connection, company.value_or(0.0));
}

void TGlobal_Library::SQLconectionThreadsBeforeConnect(Connection& connection) {
  ParameterList copy = DBXConnection.params();
  copy.set("EnableBCD", "False");
  connection.set_params(std::move(copy));
}

// NaN would bind as NULL and an infinity be stored: neither is a company, and the session keeps
// the one it has.
void TGlobal_Library::SetEmpresa(double codigo_empresa) {
  if (!std::isfinite(codigo_empresa))
    throw std::invalid_argument(
        "O código de empresa passado a SetEmpresa não é um número: a empresa da sessão continua a "
        "mesma.");
  set_empresa(DBXConnection, codigo_empresa);
}

DateTime TGlobal_Library::DataHoraServidor() {
  Query query(DBXConnection, {"SELECT SYSDATE \"Data\" FROM DUAL"});
  const DataSet result = query.open();
  return result.field("Data").as_date_time();
}

void TGlobal_Library::SaveLog(std::string_view msg, std::string_view Nome) {
  save_log(host_executable_folder() / "LogPDV", DateTime::now(), msg, Nome);
}

}  // namespace calha
