// The plant database's stored functions as SQLite functions, named as the Oracle dialect writes
// them (package functions S.P.F become S__P__F). Each connection gets its own session: the logged
// on user and the company bound by SET_EMPRESA live in the functions' user data and go away with
// the connection.
//
//   ORA_LOGON(user, password)      checks the stored hash; makes the user the session's user
//                                  (a new session: no company bound, no key-list rows); NULL.
//                                  "ORA-01017: invalid username/password; logon denied"
//   ORA_USER()                     the session's user, upper case; NULL before a logon.
//   ORA_SET_ROLE(role, password)   checks the role's password and enables the role, which opens
//                                  the plant to a session's connection (see PlantAccess); a
//                                  failure leaves it without any role. NULL.
//                                  "ORA-01012: not logged on",
//                                  "ORA-01924: role 'R' not granted or does not exist",
//                                  "ORA-01979: missing or invalid password for role 'R'"
//   TORVA__PKG_TORVA__SET_EMPRESA(n)   binds the session to company n (NULL unbinds); NULL.
//   TORVA__PKG_TORVA__GET_EMPRESA()    the bound company; NULL until the first SET_EMPRESA.
//   TORVA__SET_NLS_PARAMETERS()        nothing to set on SQLite; NULL.
//   ORA_SYSDATE()                      the server's clock (SYSDATE) in whole seconds: this
//                                      machine's, moved by DRIFT_DAYS of the one row of the
//                                      optional table "PLANTDB.SERVER_CLOCK", which an
//                                      administrator makes on the file (a server running ahead or
//                                      behind); in place of the dialect's own, needing no role.
//   TORVA__PERMISSAO_EMPRESA(codigo)   1 when the session's user may see that company (the
//                                      user's all-companies flag, or a row of
//                                      TORVA.USUARIO_EMPRESA), else 0.
//   TORVA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE(id_lote)    the purchase order's rancher.
//   TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE(id_lote)  the purchase order's farm.
//   TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE_CIDADE(id_lote)
//                                      "<farm> - <town>/<UF>", the farm alone when it has no town.
//   TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS(id_registro_abate, descricao, calha)
//                                      the animal's anomaly reasons in order of record, each reason
//                                      once, joined by ", ": their codes (descricao = 0) or their
//                                      descriptions (descricao = 1); calha = 1 keeps only reasons
//                                      shown at the bleeding trough (VISIB_CALHA = 1).
//
// A text function answers NULL, never an empty text (Oracle has none), and NULL for an unknown id.
// Registering also makes the connection's own key-list table (plantdb/clausula_in_table.h), which
// a logon empties.
#pragma once

#include <sqlite3.h>

namespace calha {

// Session: a connection a database session runs on (the drivers' and the extension's): SQLite's
// authorizer closes what Oracle closes to such a session. The dictionary (PLANTDB.DB_USER and
// DB_ROLE with their password hashes, sqlite_master, every PRAGMA and pragma_* table function but
// the table descriptions Oracle also shows: table_info, index_list, foreign_key_list and the like)
// is never readable; TORVA.USUARIO and TORVA.USUARIO_EMPRESA (who may see which company) take no
// insert, update or delete, nor a company's deletion, whose cascade would delete its grants. Until
// SET ROLE has succeeded after the logon, no table at all is reached, and the plant's functions
// (all but ORA_LOGON, ORA_USER and ORA_SET_ROLE) answer "ORA-01031: insufficient privileges". A
// refused statement fails to prepare with SQLITE_AUTH; a logon or SET ROLE expires the connection's
// prepared statements, so each is authorized again before its next run. The plant's own functions
// are not bound by the rules. Owner: the plant's own maintenance (creating the file and its
// accounts, generating a day, the tests' fixtures): no authorizer.
enum class PlantAccess { Session, Owner };

// Throws std::runtime_error when SQLite refuses a registration.
void register_plantdb_functions(sqlite3* db, PlantAccess access = PlantAccess::Session);

// The same, as SQLite's extension entry points want it: an SQLite result code, and on failure a
// message in *error allocated with sqlite3_malloc (when error is not null).
int register_plantdb_functions(sqlite3* db, char** error,
                               PlantAccess access = PlantAccess::Session);

}  // namespace calha
