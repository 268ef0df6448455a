#include "server/store.h"

namespace vl::server {

std::unique_ptr<Store> OpenPostgresStore(const std::string&, int) {
  throw StoreError("PostgreSQL is not supported by this build");
}

}  // namespace vl::server
