/*
 * Starts the application, builds the motion-graph window and runs it until the application returns
 * its exit code.
 */
#include "forms/application.h"
#include "train/form1.h"

int main(int argc, char** argv)
{
    forms::Application app(argc, argv, "train");
    // Declared after app, so it is destroyed before app.
    train::Form1 form;
    return app.run(form);
}
