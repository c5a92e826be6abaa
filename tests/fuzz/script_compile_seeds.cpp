// Writes a few realistic scripts as the starting corpus of the script compiler fuzzer.
#include <cstdio>
#include <fstream>
#include <string>

// Takes the target folder as its argument and writes seed0.txt to seed5.txt there, one per script.
// The folder must already exist, as opening a file does not create it.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    // Besides ordinary scripts there are unfinished ones, such as "#IF (x" and "#IF x * +", and
    // nested ones, so the fuzzer starts near the error paths too.
    const char* scripts[] = {
        "'This code is called before the title screen is run\n",
        "@Guard\n#CYCLE 3\n:loop\n#IF CONTACT THEN #SEND player:hurt\n#IF ANY RED Key\n\xFA#GO n\n"
        "\xFA#IF x < 5\n\xFA\xFA#SET count count + 1 * 2\n\xFA#TRY seek #SHOOT s\nHalt! Who goes there?\n"
        "!yes;Yes, let me pass\n!no;No, I will fight\n$The guard looks at you.\n#END\n",
        "/n/n/e?w\n#PUT n ONBLUE white Ammo\n#PLAY cdefg abc\n#LIGHT 1 2 3\n"
        "#IF NOT BLOCKED cw n #WALK RNDNE\n#IF f(1 2) EQUALS -(3 % 2) #ZAP loop\n"
        "#IF AND CONTACT #BECOME ONBLACK YELLOW Bear\n",
        "#patrol 1 2\n#TRACK LOOPEX 3 song\n#TAKE gems 5 #GIVE score 10\n"
        "#IF LOOK 1 2 Key\n#THROW n Key s\n#CHANGE RED Key Guard\n#RESTORE a:b\n"
        "#BOARD The Cave\n#ENDGAME You win\n#IF x NOT EQUALS 5\n",
        "#GO X\n#IF (x\n\xFA\xFA#END\n!yes\n#IF x NOT 5\n#IF x * +\n#BECOME PURPLE\n",
        "#IF ((((((((((x))))))))))\n#IF NOT NOT NOT NOT CONTACT\n#IF - - - 1\n",
    };
    int n = 0;
    for (const char* script : scripts) {
        // Binary mode keeps each "\n" a single byte on every platform.
        std::ofstream out(folder + "/seed" + std::to_string(n++) + ".txt", std::ios::binary);
        out << script;
        if (!out) return 1;
    }
    return 0;
}
