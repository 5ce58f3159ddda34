// The connection's life cycle around its driver session: the session exists only while connected,
// so close is dropping it, and every parameter change closes first so that the next statement
// opens again with the new settings and runs the connect events once more.
#include "data/connection.h"

namespace calha {

Connection::~Connection() = default;

// Any assignment counts as a change, also of an equal value: the host that hands over the same
// settings again gets a fresh session, with its initialisation run again.
void Connection::set_param(std::string_view name, std::string_view value) {
  close();
  params_.set(name, value);
}

void Connection::remove_param(std::string_view name) {
  if (params_.remove(name)) close();
}

void Connection::set_params(ParameterList params) {
  if (params == params_) return;
  close();
  params_ = std::move(params);
}

void Connection::open() {
  if (connected()) return;
  if (before_connect_) before_connect_(*this);
  session_ = open_driver_session(params_);
  ++openings_;
  if (after_connect_) after_connect_(*this);
}

void Connection::close() { session_.reset(); }

DriverSession& Connection::session() {
  open();
  return *session_;
}

}  // namespace calha
