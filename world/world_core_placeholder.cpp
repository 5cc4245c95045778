// Replaced as the map code lands.
