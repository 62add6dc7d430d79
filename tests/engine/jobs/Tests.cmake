tiltopia_test(jobs_tests engine/jobs/JobPoolTest.cpp)
