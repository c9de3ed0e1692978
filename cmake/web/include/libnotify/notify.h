// The part of libnotify's interface the notification service calls, for the browser build:
// a page cannot show desktop notifications, so nothing is ever shown (the service says so).
#pragma once
#include <stdbool.h>
#include <stddef.h>

typedef struct {
  int code;
  const char* message;
} GError;
typedef struct NotifyNotification NotifyNotification;

static inline bool notify_init(const char*) { return false; }
static inline NotifyNotification* notify_notification_new(const char*, const char*, const char*) { return NULL; }
static inline bool notify_notification_show(NotifyNotification*, GError**) { return false; }
static inline void g_object_unref(void*) {}
static inline void g_error_free(GError*) {}
#define G_OBJECT(object) (object)
