// Every unit test starts on a machine just switched on (see main.cpp). The test's own
// readers keep the speaker's and the chip's whole logs for it, so that a test can look at
// what was played after the fact.
#pragma once

// For a test of what the logs keep: the test's own readers are closed.
void stop_listening_to_the_whole_test();
