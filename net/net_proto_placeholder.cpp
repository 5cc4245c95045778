// Replaced as the message code lands.
