// Counts heap allocations made on the calling thread, for tests that hold steady paths to none.
#pragma once

namespace testing_support {

// Allocations through operator new on this thread since the program started.
long ThreadAllocations();

}  // namespace testing_support
