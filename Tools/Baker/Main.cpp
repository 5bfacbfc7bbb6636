/// qova-baker: turns the sources in Content/ into the data that the game reads. See Docs/Content.md.

#include "Tools/Baker/Bake.h"
#include "Tools/Baker/Package.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: qova-baker <content folder> <program folder>\n";
        return 2;
    }

    Baker::CBakery bakery(argv[1]);
    Baker::BakeContent(bakery);
    if (bakery.Files().empty())
        bakery.Error(argv[1], "", "nothing was baked from this folder");
    if (!bakery.Failed())
        Baker::WritePackage(bakery, argv[2]);

    for (const std::string& message : bakery.Messages())
        std::cerr << message << '\n';
    return bakery.Failed() ? 1 : 0;
}
