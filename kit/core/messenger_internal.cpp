/*
 * Checks every add, remove and broadcast against the shared event table before Messenger touches a
 * list. Each check throws with a message or hands back the event's entry, and the template then
 * swaps in a new list, since it alone knows the delegate type. A removal needs two calls:
 * OnListenerRemoving before the list changes, OnListenerRemoved after it. The second may erase the
 * entry, so a reference from the first must not be used afterwards.
 */
#include "kit/core/messenger_internal.h"

#include "engine/core/log.h"

using engine::Str;

MessengerInternal::Entry& MessengerInternal::OnListenerAdding(const std::string& eventType,
                                                              const std::type_info& type,
                                                              const std::string& typeName) {
  auto it = eventTable.find(eventType);
  // The list is tested before the type because a fresh entry has a null type pointer, which must
  // not be dereferenced.
  if (it != eventTable.end() && it->second.listeners && *it->second.type != type)
    throw ListenerException(Str("Attempting to add listener with inconsistent signature for event type ", eventType,
                                ". Current listeners have type ", *it->second.typeName,
                                " and listener being added has type ", typeName));
  // The entry stays without a list until AddListener stores one. References into an unordered_map
  // survive rehashing, so later inserts do not break the one returned here.
  if (it == eventTable.end()) it = eventTable.emplace(eventType, Entry{}).first;
  return it->second;
}

MessengerInternal::Entry& MessengerInternal::OnListenerRemoving(const std::string& eventType,
                                                                const std::type_info& type,
                                                                const std::string& typeName) {
  auto it = eventTable.find(eventType);
  if (it == eventTable.end())
    throw ListenerException(Str("Attempting to remove listener for type ", eventType,
                                " but Messenger doesn't know about this event type."));
  // This must come before the type comparison: an entry without a list may have no type either.
  if (!it->second.listeners)
    throw ListenerException(
        Str("Attempting to remove listener with for event type ", eventType, " but current listener is null."));
  if (*it->second.type != type)
    throw ListenerException(Str("Attempting to remove listener with inconsistent signature for event type ",
                                eventType, ". Current listeners have type ", *it->second.typeName,
                                " and listener being removed has type ", typeName));
  return it->second;
}

void MessengerInternal::OnListenerRemoved(const std::string& eventType) {
  auto it = eventTable.find(eventType);
  // The list is null here when the template has just removed the last listener; with listeners
  // left, the entry stays.
  if (it != eventTable.end() && !it->second.listeners) eventTable.erase(it);
}

const MessengerInternal::Entry* MessengerInternal::OnBroadcasting(const std::string& eventType, MessengerMode mode) {
  auto it = eventTable.find(eventType);
  if (mode == REQUIRE_LISTENER && it == eventTable.end())
    throw BroadcastException(Str("Broadcasting message ", eventType, " but no listener found."));
  // For an unknown event nullptr makes Messenger's Snapshot come back empty, so the broadcast ends
  // without calling anyone.
  return it == eventTable.end() ? nullptr : &it->second;
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    const std::string& eventType) {
  // Returned rather than thrown, so the throw itself happens in Snapshot.
  return BroadcastException(
      Str("Broadcasting message ", eventType, " but listeners have a different signature than the broadcaster."));
}
