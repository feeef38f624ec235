#include <hostsdk/notify.h>

#include <algorithm>
#include <vector>

#include "core/notification_registry.h"
#include "hostctl/host_ui.h"

namespace {

struct Registration {
  NOTIFYPROC proc;
  void* param;
  int code;
  bool operator==(const Registration&) const = default;
};

std::vector<Registration>& registrations() {
  static std::vector<Registration> list;
  return list;
}

std::vector<hostctl::NotificationCall>& calls() {
  static std::vector<hostctl::NotificationCall> journal;
  return journal;
}

}  // namespace

int RegisterNotification(NOTIFYPROC proc, void* param, int code) {
  calls().push_back({true, code, param});
  if (!proc) return 0;
  const Registration entry{proc, param, code};
  auto& list = registrations();
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  return 1;
}

int UnRegisterNotification(NOTIFYPROC proc, void* param, int code) {
  calls().push_back({false, code, param});
  auto& list = registrations();
  const auto removed = std::remove(list.begin(), list.end(), Registration{proc, param, code});
  const bool found = removed != list.end();
  list.erase(removed, list.end());
  return found ? 1 : 0;
}

namespace notifications {

void broadcast(int code, void* callParam) {
  // A callback may register or unregister: work on a copy taken before the first call.
  const std::vector<Registration> receivers = registrations();
  for (const Registration& entry : receivers) {
    if (entry.code != code) continue;
    NotifyInfo info{code, callParam};
    entry.proc(entry.param, &info);
  }
}

void reset() {
  registrations().clear();
  calls().clear();
}

}  // namespace notifications

namespace hostctl {

int notificationRegistrations(int code) {
  const auto& list = registrations();
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [code](const Registration& entry) { return entry.code == code; }));
}

std::vector<NotificationCall> notificationCalls() { return calls(); }

}  // namespace hostctl
