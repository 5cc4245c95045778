#include "server/game/operator_commands.h"

#include <vector>

#include "net/messages.h"
#include "server/files/server_log.h"
#include "server/game/commands.h"

void RunOperatorCommand(const Participant& sender, const std::string& line) {
    // The console's lines are captured before anything is sent: the command may kick the sender,
    // so where to send them is taken first.
    const IPDATA address = sender.address;
    const int port = sender.port;
    std::vector<std::string> lines;
    CaptureLog(&lines);
    RunConsoleLine(line);
    CaptureLog(nullptr);
    for (const std::string& logged : lines) SendTo(address, port, BuildServerSay(logged));
}
