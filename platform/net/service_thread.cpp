// The console threads on which the wireless services call the modules'
// handlers.
#include <cstring>

#include "net/net_internal.h"

namespace pf::net {

std::shared_ptr<ServiceThread> ServiceThread::Start(const char* name, int prio, int stack, SceUID* result) {
  auto t = std::make_shared<ServiceThread>();
  SceUID id = sceKernelCreateThread(name, Entry, prio, stack, 0, nullptr);
  *result = id;
  if (id < 0) return nullptr;
  t->self_ = t;
  ServiceThread* raw = t.get();
  int r = sceKernelStartThread(id, sizeof raw, &raw);
  if (r < 0) {
    t->self_.reset();
    sceKernelDeleteThread(id);
    *result = r;
    return nullptr;
  }
  return t;
}

void ServiceThread::Post(HandlerCall call) {
  // A handler that does not keep up loses the newest calls, not memory.
  if (stop_ || queue_.size() >= kMaxQueued) return;
  queue_.push_back(std::move(call));
  kern::WakeFirst(wait_, 0);
}

void ServiceThread::Stop() {
  stop_ = true;
  queue_.clear();
  kern::WakeFirst(wait_, 0);
}

int ServiceThread::Entry(SceSize args, void* argp) {
  ServiceThread* raw = nullptr;
  if (args == sizeof raw) std::memcpy(&raw, argp, sizeof raw);
  if (!raw) return 0;
  // Ours to release when the loop ends; nothing else owns it by then.
  std::shared_ptr<ServiceThread> me = std::move(raw->self_);
  while (!me->stop_) {
    if (me->queue_.empty()) {
      kern::WaitDesc desc;
      desc.wait_type = PSP_WAIT_OTHER;
      desc.what = "network service events";
      kern::Wait(&me->wait_, desc);
      continue;
    }
    HandlerCall call = std::move(me->queue_.front());
    me->queue_.pop_front();
    call.invoke(call);
  }
  me.reset();
  sceKernelExitDeleteThread(0);
  return 0;
}

}  // namespace pf::net
