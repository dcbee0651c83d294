// Whether a task is still open or done for good.
#pragma once

#include <cstdint>

enum class TaskState : int32_t {
  Doing = 0,
  Complete = 1,
};
