# Tests of view controllers, navigation, presentation, alerts and tables.
