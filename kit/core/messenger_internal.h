#pragma once
// The event table behind Messenger and its signature checks. Every event holds one list of
// listeners of one delegate type; the list is replaced, never changed in place, so a
// broadcast that holds it keeps its snapshot while listeners come and go.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "kit/core/messenger_mode.h"

class MessengerInternal {
 public:
  // The listeners of one event: their delegate type and the list (none while empty).
  struct Entry {
    const std::type_info* type = nullptr;
    const std::string* typeName = nullptr;
    std::shared_ptr<const void> listeners;
  };

  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static inline std::unordered_map<std::string, Entry> eventTable;
  static inline MessengerMode DEFAULT_MODE = DONT_REQUIRE_LISTENER;

  // The entry a listener of `type` may be added to (made when missing); throws
  // ListenerException when the event's listeners have another type.
  static Entry& OnListenerAdding(const std::string& eventType, const std::type_info& type,
                                 const std::string& typeName);
  // The entry a listener of `type` may be removed from; throws ListenerException when the
  // event is unknown, holds none, or holds another type.
  static Entry& OnListenerRemoving(const std::string& eventType, const std::type_info& type,
                                   const std::string& typeName);
  // Drops the event's entry once it holds none.
  static void OnListenerRemoved(const std::string& eventType);
  // The event's entry, or nullptr; throws BroadcastException when a listener is required
  // and there is none.
  static const Entry* OnBroadcasting(const std::string& eventType, MessengerMode mode);
  static BroadcastException CreateBroadcastSignatureException(const std::string& eventType);
};
