// The session data module: the library's one container of database access. It owns the main
// connection, on which every query of the library runs, and runs the session initialisation
// (role, language settings, company) each time that connection opens. It also re-binds the
// company, reads the server's clock, writes the dated log and keeps a second, closed connection,
// and it owns the shared stock of grid looks and pictures.
#pragma once

#include <string>
#include <string_view>

#include "core/date_time.h"
#include "data/connection.h"
#include "session/image_list.h"
#include "session/style_repository.h"

namespace calha {

class TGlobal_Library {
 public:
  TGlobal_Library();  // connects nothing
  ~TGlobal_Library();
  TGlobal_Library(const TGlobal_Library&) = delete;
  TGlobal_Library& operator=(const TGlobal_Library&) = delete;

  Connection DBXConnection;
  Connection SQLconectionThreads;
  const StyleRepository Main_StyleRepository;
  const ImageList ImageListPneus = silhouette_image_list();
  const ImageList ImageListVeiculos = silhouette_image_list();

  // Binds the open database session to the company. Throws std::invalid_argument for NaN or an
  // infinity, leaving the session's company as it was.
  void SetEmpresa(double codigo_empresa);
  // The database server's current date and time.
  DateTime DataHoraServidor();
  // Appends one entry to the day's log file in the folder LogPDV beside the host's executable.
  void SaveLog(std::string_view msg, std::string_view Nome);

  // Event handlers bound to the connections.
  void DBXConnectionAfterConnect(Connection& connection);
  void SQLconectionThreadsBeforeConnect(Connection& connection);

 private:
  void FormCreate();
};

// The instance the library's start-up creates; null before start-up and after LibExit.
extern TGlobal_Library* Global_Library;

// Enables the application's database role on an open connection, with the role password the
// installation set (CALHA_ROLE_PASSWORD): until then the plant's tables are closed to the session.
// Throws DatabaseError when the setting is missing or no plain word, or the database refuses it.
void set_database_role(Connection& connection);

// Global_Library's main connection; throws when the library has not started or has ended.
Connection& main_connection();

}  // namespace calha
