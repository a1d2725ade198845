// Launch to first shown frame: starts the application as brimt does, shows one window
// and quits as soon as that window's first frame has been painted.
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace brimt::bench {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

int RunUntilFirstFrame(int argc, char* argv[], const WindowFactory& makeWindow);

}  // namespace brimt::bench
