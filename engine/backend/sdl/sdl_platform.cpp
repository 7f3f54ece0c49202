// Placeholder until the SDL back end lands.
