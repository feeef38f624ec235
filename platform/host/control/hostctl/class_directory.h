// Control of the host's class directory: plug-in classes and CreateInstance failures.
#pragma once

#include <hostsdk/class_desc.h>

namespace hostctl {

// Adds a plug-in class to the directory under its descriptor's super class and class ids. False
// (and nothing added) for null or for ids already taken, by a built-in class or an earlier descriptor.
HOSTSDK_API bool registerClassDesc(ClassDesc* desc);
// Takes the descriptor out of the directory again; nothing happens when it is not in it.
HOSTSDK_API void unregisterClassDesc(ClassDesc* desc);

// A registration for the lifetime of the object.
class HOSTSDK_API ClassDescRegistration {
 public:
  explicit ClassDescRegistration(ClassDesc* desc);
  ~ClassDescRegistration();
  ClassDescRegistration(const ClassDescRegistration&) = delete;
  ClassDescRegistration& operator=(const ClassDescRegistration&) = delete;

  bool registered() const { return registered_; }

 private:
  ClassDesc* desc_;
  bool registered_;
};

// Makes the next `count` CreateInstance calls answer null, whatever the class. 0 cancels.
HOSTSDK_API void failNextCreateInstance(int count);

}  // namespace hostctl
