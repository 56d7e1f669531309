// Placeholder until the Qt front end is built.
