// A database connection as the screens use it: a parameter list, open/close, before- and
// after-connect events, automatic connect when a statement needs it, automatic commit, and never a
// login prompt. Setting a parameter while open closes the connection (even to the value it had),
// so the next opening uses the settings as they stand and runs the after-connect event again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/driver.h"
#include "data/parameter_list.h"

namespace calha {

class Connection {
 public:
  using Event = std::function<void(Connection&)>;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  const ParameterList& params() const { return params_; }
  std::string param(std::string_view name) const { return params_.value(name); }
  void set_param(std::string_view name, std::string_view value);
  void remove_param(std::string_view name);
  void set_params(ParameterList params);

  // Runs before_connect, opens the driver session, then after_connect. When after_connect fails
  // the connection stays open and the failure reaches the caller.
  void open();
  void close();
  bool connected() const { return session_ != nullptr; }

  void set_before_connect(Event handler) { before_connect_ = std::move(handler); }
  void set_after_connect(Event handler) { after_connect_ = std::move(handler); }

  // The open session, opening the connection first when it is closed.
  DriverSession& session();

  // Number of openings so far (an opening that failed before the session existed is not one).
  int openings() const { return openings_; }

 private:
  ParameterList params_;
  std::unique_ptr<DriverSession> session_;
  Event before_connect_;
  Event after_connect_;
  int openings_ = 0;
};

}  // namespace calha
