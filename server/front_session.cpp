/*
 * Keeps a connection's share of a HeldBytes total in step with what it holds, until its close or
 * destruction.
 */
#include "server/front_session.h"

namespace fk::server {

FrontSession::FrontSession(Socket accepted) : socket(std::move(accepted)), deadline(socket.get_executor()) {}

FrontSession::~FrontSession() { GiveBack(); }

void FrontSession::Hold(HeldBytes& bound, std::size_t bytes) {
  if (closed()) return;
  if (bound_ != &bound) GiveBack();
  bound_ = &bound;
  // The sizes are unsigned, so growth is added and shrinkage subtracted: going from 100 to 40
  // takes 60 off the total.
  if (bytes >= held_) {
    bound.total_ += bytes - held_;
  } else {
    bound.total_ -= held_ - bytes;
  }
  held_ = bytes;
}

bool FrontSession::Close() {
  if (closed_.exchange(true, std::memory_order_acq_rel)) return false;
  boost::system::error_code ignored;
  socket.close(ignored);
  deadline.cancel();
  GiveBack();
  return true;
}

void FrontSession::GiveBack() {
  if (bound_) bound_->total_ -= std::exchange(held_, 0);
  bound_ = nullptr;
}

}  // namespace fk::server
