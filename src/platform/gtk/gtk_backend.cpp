#include "platform/common/backend.h"
namespace platform {
Backend& gtk_backend() { return headless_backend(); }
}
