/*
 * Builds the application, then the window, and returns the run's result.
 */
#include "balldrop/form1.h"
#include "forms/application.h"

int main(int argc, char** argv)
{
    forms::Application app(argc, argv, "balldrop");
    balldrop::Form1 form;
    return app.run(form);
}
