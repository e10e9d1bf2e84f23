#pragma once

#include <filesystem>

namespace fk::server {

// Medians in milliseconds. A call should cost at most twice the two floors together, however many accounts exist.
struct ServerFigures {
  // The floors: a durable one-row commit, and a request to a server that does nothing.
  double bareCommit = 0;
  double bareRequest = 0;
  // A call that changes an account and stores its replay, as one client sees it.
  double callWithTenAccounts = 0;
  double callWithTenThousandAccounts = 0;
};

// Writes its databases into `scratchFolder`, which should be empty and on a real disk.
ServerFigures MeasureServer(const std::filesystem::path& contentFolder, const std::filesystem::path& scratchFolder);

}  // namespace fk::server
