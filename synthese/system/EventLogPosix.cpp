#include "synthese/system/EventLog.h"

namespace synthese::event_log {

// The timer's service sends the run's output to the journal (journalctl -u synthese);
// a second copy of it through syslog would say everything twice.
void Report(Kind, unsigned, std::string_view) {}

}  // namespace synthese::event_log
