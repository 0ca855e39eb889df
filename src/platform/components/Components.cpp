// Interfaces of the sibling components and the registry that creates them by name.
