#include "app/ConnectionTest.h"

namespace dbs {

void RunConnectionTest(const std::string&, const std::string&, const std::string&,
                       const std::string&) {}

} // namespace dbs
