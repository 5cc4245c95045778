#pragma once
#include <string>
// The operator password for remote administration. Only a salted, deliberately slow hash of it is
// kept (in the configuration); the password itself is never stored or logged.

// "adminpass NEWPASS" sets the password (everything after the first space, spaces included);
// "adminpass" alone turns remote administration off. Saves the configuration, logs the change
// and ends the rights of those logged in with the old password. False when the password could
// not be hashed or the configuration not saved.
bool RunAdminPassCommand(const std::string& text);
bool RemoteAdministrationOn();
// When the stored hash is no longer hashBefore (the password was changed, removed or reloaded),
// every logged-in operator stops being one and is told so.
void EndOperatorRightsOnChange(const std::string& hashBefore);
// Whether password is the one hash was made from; false for an empty or damaged hash. Slow by
// design (Argon2id); touches nothing shared, so a worker thread may call it.
bool PasswordMatchesHash(const std::string& hash, const std::string& password);
// Readies the hashing library (on the frame thread, before any worker uses it).
void PrepareAdminPasswords();
// Overwrites the copy of a password held in text before it is released.
void WipeText(std::string& text);
