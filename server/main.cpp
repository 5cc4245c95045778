/*
 * Hands the command line to RunServer and returns its exit status.
 */
#include "server/server_app.h"

int main(int argc, char** argv) {
    return RunServer(argc, argv);
}
