// The library's own operations behind the four exports. The exports only translate the host's
// calling convention and carry failures across; start-up, session and screens happen in here,
// lazily on the first call, so that loading the library runs nothing under the loader lock.
#pragma once

namespace calha::library {

// Hands over the host's settings text (ANSI code page, NUL-terminated; null means empty) and
// opens the database session with it.
void db_sync(const char* settings_ansi);

// Binds the open session to another company.
void set_empresa(double codigo_empresa);

// Releases what start-up created; a second call does no harm.
void lib_exit();

// Opens the bleeding-trough traceability report screen, modal or modeless.
void open_report(bool modal);

}  // namespace calha::library
