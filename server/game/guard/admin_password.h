#pragma once
#include <string>
// The operator password for remote administration. Only a salted, deliberately slow hash of it is
// kept (in the configuration); the password itself is never stored or logged.

// "adminpass NEWPASS" sets the password (everything after the first space, spaces included);
// "adminpass" alone turns remote administration off. Saves the configuration and logs the change.
void RunAdminPassCommand(const std::string& text);
bool RemoteAdministrationOn();
// False when remote administration is off or the stored hash is damaged.
bool AdminPasswordMatches(const std::string& password);
