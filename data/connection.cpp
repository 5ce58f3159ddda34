#include "data/connection.h"

namespace calha {

Connection::~Connection() = default;

void Connection::set_param(std::string_view name, std::string_view value) {
  if (params_.set(name, value)) close();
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
