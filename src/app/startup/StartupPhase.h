#pragma once
// The phases of a run of the start-up sequence, in the order a run enters them. A run that stops early goes from
// the phase it stopped in to the end.
enum class StartupPhase {
    Idle,                    // no run yet
    Controller,              // the run's synchronization controller
    Reset,                   // an earlier installation, user or server is forgotten once its changes are safe
    Provisioning,            // the device settings are checked
    Messaging,               // the data vault and the messaging client, while missing databases are made aside;
                             // once the databases have their keys, a user's action a crash cut short is finished
    Application,             // the application object and the callback handler
    Databases,               // the package databases: made, or the shell shown at once when they are complete
    Profiles,                // the databases' connection and synchronization profiles
    Connection,              // registration or connection, and the version check
    Subscription,            // the three packages subscribed
    InitialSynchronization,  // only when the run made the main database
    Ended,                   // the run is over, succeeded or failed
};
