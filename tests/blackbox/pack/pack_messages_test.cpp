#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/blackbox/pack/small_project.h"
#include "tests/support/files.h"

// What the commands that write and show the parts say of wrong input. Each message stands here
// once; those of 'build', 'init', 'run' and 'verify' stand in these commands' own tests.

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::field;

namespace {

struct WrongInput {
  const char* name;
  const char* words;
  std::string message;
};

void PrintTo(const WrongInput& input, std::ostream* out) {
  *out << input.name;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

const char kKnownKeys[] =
    "version, class, update_class, app_name, icon, url_required, maximum_heap_mb, initial_heap_mb, "
    "class_path, arguments, compatibility_class, post_install_class, pre_uninstall_class, "
    "jvm_options, must_fork";

const WrongInput kWrongInputs[] = {
    // archive create
    {"ArchiveInTheFolderThatItIsMadeOf", "archive create folder folder/out.p2",
     "folder/out.p2 is inside the folder that it is made from; choose a place outside folder"},
    {"ArchiveInAMissingFolder", "archive create folder no/out.p2",
     "no/out.p2 cannot be written: No such file or directory"},
    {"ArchiveInPlaceOfAFolder", "archive create folder Demo.p2",
     "Demo.p2 cannot be moved into place: Is a directory"},
    {"ArchiveOfAFolderThatHoldsALinkToItself", "archive create loop out.p2",
     "loop/self is a link to a folder that contains it; remove it"},
    {"ArchiveOfALinkToNothing", "archive create dangling out.p2",
     "dangling/link is a broken link; remove it"},
    {"ArchiveOfAPipe", "archive create pipes out.p2",
     "pipes/pipe is neither a file nor a folder; remove it"},
    {"ArchiveOfAFile", "archive create file out.p2", "file is not a folder"},
    {"TwoEntriesOfOnePath", "archive create --add f=file folder out.p2",
     "two entries have the path f; rename one"},
    {"AnEntryThatLeadsOut", "archive create --add ../f=file folder out.p2",
     "the entry ../f would not be extracted: path leads out of the destination"},
    {"AnAddedFolder", "archive create --add g=folder folder out.p2",
     "folder is not a regular file"},
    {"ASecondSignature", "archive create --special DigitalSignature1=file folder out.p2",
     "the name qvArcSpBlock_DigitalSignature1 is reserved for the signature; rename the file"},
    {"APatternThatMatchesNothing",
     "archive create --pack200 *.jar --pack200-tool /bin/false folder out.p2",
     "the pack200 pattern *.jar matches no file; correct or remove it"},
    {"APackerThatFails", "archive create --pack200 f --pack200-tool /bin/false folder out.p2",
     "/bin/false failed; its own message says why"},
    {"APackerThatIsMissing", "archive create --pack200 f --pack200-tool no/packer folder out.p2",
     "no/packer cannot be started: No such file or directory"},
    {"AnArchiveKeyThatIsMissing", "archive create --key no.key folder out.p2",
     "the key file no.key cannot be opened: No such file or directory"},
    // archive list, extract
    {"LzmaDataThatEndTooEarly", "archive list short.p2.l2",
     "short.p2.l2 ends before its LZMA data; fetch or make it again"},
    {"NoLzmaData", "archive list junk.p2.l2",
     "junk.p2.l2 is not LZMA data, or is damaged; fetch or make it again"},
    {"LzmaDataThatCannotBeReadToTheirEnd", "archive list unreadable.p2.l2",
     "unreadable.p2.l2 cannot be read to its end"},
    {"LzmaDataThatNeedTooMuchMemory", "archive list large.p2.l2",
     "large.p2.l2 needs more memory than is allowed or available"},
    {"AFileToExtractInto", "archive extract empty.p2 file",
     "cannot create the folder file: Not a directory"},
    // key
    {"AKeyInAMissingFolder", "key new no/a.key --bits 2048",
     "the key file no/a.key cannot be created: No such file or directory"},
    {"AKeyThatIsMissing", "key show no.key",
     "the key file no.key cannot be opened: No such file or directory"},
    {"APublicKeyFile", "key show public.pem",
     "public.pem contains no RSA private key; expected a block that begins with '-----BEGIN RSA "
     "PRIVATE KEY-----' or '-----BEGIN PRIVATE KEY-----'"},
    {"ALockedKey", "key show locked.pem",
     "locked.pem is protected by a passphrase; decrypt it first, for instance with 'openssl "
     "pkey -in FILE | quorvane-pack ... -'"},
    {"ADamagedKey", "key show damaged.pem",
     "damaged.pem is damaged: the text between its BEGIN and END lines is not Base64"},
    {"AFileThatIsLongerThanAnyKey", "key show long",
     "long is too long for a key; expected a private key file"},
    // launchfile write
    {"ALaunchTextWithAnUnknownKey", "launchfile write unknown.toml out",
     "unknown.toml: unknown key \"klass\"; known are "s + kKnownKeys},
    {"ALaunchTextThatIsNoToml", "launchfile write broken.toml out",
     "broken.toml: line 2: Error while parsing key-value pair: expected '=', saw '\\n'"},
    {"ALaunchTextWithATextForAList", "launchfile write list.toml out",
     "list.toml: \"arguments\" must be a list of strings"},
    {"ALaunchTextWithAListOfNumbers", "launchfile write numbers.toml out",
     "numbers.toml: \"arguments\" must be a list of strings"},
    {"ALaunchTextWithATextForANumber", "launchfile write number.toml out",
     "number.toml: \"version\" must be a whole number"},
    {"ALaunchTextWithANumberForAFlag", "launchfile write flag.toml out",
     "flag.toml: \"must_fork\" must be true or false"},
    {"ALaunchTextOfAnUnknownVersion", "launchfile write version.toml out",
     "version.toml: the launch file's version is 9, known are 1 to 6"},
    {"ALaunchTextWithANameThatIsAPath", "launchfile write name.toml out",
     "name.toml: the application's name \"a/b\" cannot name an executable; it must not be empty or "
     "contain a '/'"},
    {"ALaunchTextWithANegativeHeap", "launchfile write heap.toml out",
     "heap.toml: the maximum heap size is -1, which must not be negative; use 0 to leave it to the "
     "runtime"},
    {"ALaunchTextWithANewerField", "launchfile write newer.toml out",
     "newer.toml: \"must fork\" is set, but version 5 of the launch file has no such field; use "
     "version 6 or leave it out"},
    {"ALaunchTextWithAZeroByte", "launchfile write zero.toml out",
     "zero.toml: Class contains a zero byte, which ends a field; remove it"},
    {"ALaunchTextThatIsTooLong", "launchfile write long.toml out",
     "long.toml: Class is 2000 bytes long, at most 1022 are read; shorten it"},
    {"ALaunchFileInPlaceOfItsText", "launchfile write good.toml good.toml",
     "good.toml already exists and is not a launch file (the launch file is damaged at byte 0: "
     "it ends inside LaunchFile VER; it is truncated or not a launch file); name another file, or "
     "replace it with "
     "--force"},
    {"ALaunchFileInAMissingFolder", "launchfile write good.toml no/out",
     "no/out cannot be written: No such file or directory"},
    // launchfile read
    {"ALaunchFileWithoutAVersion", "launchfile read six.launch",
     "six.launch: the launch file is damaged at byte 0: LaunchFile VER is 'six', expected a "
     "decimal "
     "number; it is truncated or not a launch file"},
    {"ALaunchFileOfANegativeCount", "launchfile read negative.launch",
     "negative.launch: the launch file is damaged at byte 19: Classpath Count is '-1', expected a "
     "decimal "
     "number; it is truncated or not a launch file"},
    {"ALaunchFileThatGoesOn", "launchfile read more.launch",
     "more.launch: 4 bytes follow the last field of version 1; the version or a count is wrong"},
    {"ALaunchFileInAnotherEncoding", "launchfile read latin.launch",
     "latin.launch: the launch file contains text that is not UTF-8, which cannot be shown"},
    // params
    {"ParamsInAMissingFolder", "params write no/params a=b",
     "no/params cannot be written: No such file or directory"},
    {"ParamsOfAFolderThatIsNoBundle", "params write folder a=b",
     "folder/Contents/Resources/AppParams.excludefromsigning cannot be written: No such file or "
     "directory"},
    {"ParamsThatCannotBeReadToTheirEnd", "params read unreadable.p2.l2",
     "unreadable.p2.l2 cannot be read to its end: Input/output error"},
    // tail write
    {"ATailWithTheNameOfAnotherComponent", "tail write out --app-name Quorvane",
     "the application's name \"Quorvane\" is that of another component; choose a different one"},
    {"ATailWithAVersionWithADot", "tail write out --app-name A --app-version 1.2",
     "the application's version is \"1.2\"; versions are compared as whole numbers, so use up to "
     "18 digits, or leave it empty if it is not carried"},
    {"ATailWithALongRuntimeVersion",
     "tail write out --app-name A --jre-version 1234567890123456789",
     "the runtime's version is \"1234567890123456789\"; versions are compared as whole numbers, so "
     "use up to 18 digits, or leave it empty if it is not carried"},
    {"ATailWithANegativeUpdaterVersion", "tail write out --app-name A --gu-version=-3",
     "the GenericUpdater's version is \"-3\"; versions are compared as whole numbers, so use up to "
     "18 digits, or leave it empty if it is not carried"},
    {"ATailWithANegativeSplashTime", "tail write out --app-name A --min-splash-ms=-5",
     "the splash time is -5 ms, which must not be negative"},
    {"ATailWithAKeyThatIsNone", "tail write out --app-name A --public-key file",
     "the public key is not hexadecimal text; give what 'quorvane-pack key show' prints"},
    {"ATailWithAnUnknownInstallType", "tail write out --app-name A --install-type all",
     "the install type is \"all\"; known are perm_all, perm_user and temporary"},
    {"ATailOfAFolderThatIsNoBundle", "tail write folder --app-name A",
     "folder is not an app bundle: it has no folder Contents; name a bundle or a file"},
    {"ATailInPlaceOfAText", "tail write good.toml --app-name A",
     "good.toml already exists and is not a bare Tail record (good.toml is damaged at byte 0: it "
     "ends inside app-name; it is truncated or not a Tail record); name another file, or replace "
     "it with "
     "--force"},
    {"ATailInPlaceOfAnInstallers", "tail write installer.tail --app-name A",
     "installer.tail already exists and is not a bare Tail record (5 bytes of archives follow the "
     "record); "
     "name another file, or replace it with --force"},
    {"ATailInPlaceOfAnExecutableThatCarriesOne", "tail write carrying --app-name A",
     "carrying already exists and is not a bare Tail record (it is appended to an executable); "
     "name another "
     "file, or replace it with --force"},
    {"ATailBehindAMissingExecutable", "tail write --append no/exe --app-name A",
     "no/exe cannot be read: No such file or directory"},
    {"ASecondTailBehindAnExecutable", "tail write --append carrying --app-name A",
     "carrying already has a record, at byte 132; use a copy of the executable without one"},
    // tail read
    {"ATailThatIsMissing", "tail read no", "no cannot be read: No such file or directory"},
    {"ATailThatIsCutShort", "tail read short.tail",
     "short.tail is damaged at byte 8: it ends inside jre-version; it is truncated or not a Tail "
     "record"},
    {"ATailWithAValueThatIsTooLong", "tail read long.tail",
     "long.tail is damaged at byte 0: app-name is longer than the 1022 bytes that are read of it; "
     "it "
     "is truncated or not a Tail record"},
};

class PackInput : public testing::TestWithParam<WrongInput> {
 protected:
  PackInput() {
    writeFolders();
    writeBinaries();
    writeTexts();
  }

  test::TempFolder folder_;

 private:
  void write(const std::string& name, const std::string& bytes) {
    test::writeFile(folder_ / name, bytes);
  }

  void writeFolders() {
    write("file", "content");
    write("folder/f", "content");
    for (const char* name : {"loop", "dangling", "pipes", "Demo.app/Contents", "Demo.p2"}) {
      fs::create_directories(folder_ / name);
    }
    fs::create_symlink("../loop", folder_ / "loop/self");
    fs::create_symlink("nowhere", folder_ / "dangling/link");
    ASSERT_EQ(0, mkfifo((folder_ / "pipes/pipe").c_str(), 0600));
  }

  void writeBinaries() {
    write("empty.p2", "");
    write("short.p2.l2", "\x5d\0\0\x80\0\xff\xff\xff\xff\xff\xff\xff\xff\0"s);
    write("junk.p2.l2", std::string(100, '\xff'));
    // A dictionary of 1 GiB.
    write("large.p2.l2", "\x5d\0\0\0\x40\xff\xff\xff\xff\xff\xff\xff\xff\0"s);
    // An ordinary file by its kind, of which no byte can be read: nothing lies at the address 0.
    fs::create_symlink("/proc/self/mem", folder_ / "unreadable.p2.l2");
    write("short.tail", field("Demo") + field("12") + "1407");
    std::string record;
    for (int i = 0; i < 11; ++i) {
      record += field("x");
    }
    write("installer.tail", record + "12345");
    write("long.tail", std::string(5000, 'x'));
    write("six.launch", field("six"));
    const std::string start = field("1") + field("a.Main") + field("");
    const std::string rest = field("") + field("0") + field("0") + field("0");
    write("negative.launch", start + field("A") + rest + field("-1"));
    write("more.launch", start + field("A") + rest + field("0") + field("0") + "more");
    write("latin.launch", start + field("Gr\xfc\xdf") + rest + field("0") + field("0"));
    if (std::string(GetParam().words).find("carrying") != std::string::npos) {
      writeCarrying();
    }
  }

  void writeCarrying() {
    write("carrying", "code");
    ASSERT_TRUE(
        test::runPack(folder_.path(), {"tail", "write", "--append", "carrying", "--app-name", "A"})
            .succeeded());
  }

  void writeTexts() {
    write("public.pem", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n");
    write("locked.pem",
          "-----BEGIN ENCRYPTED PRIVATE KEY-----\nAAAA\n-----END ENCRYPTED PRIVATE KEY-----\n");
    write("damaged.pem", "-----BEGIN PRIVATE KEY-----\n!!!!\n-----END PRIVATE KEY-----\n");
    write("long", std::string(1000000, 'k'));
    const std::string good = "class = 'a.Main'\napp_name = 'A'\n";
    write("good.toml", good);
    write("unknown.toml", "klass = 'x'\n");
    write("broken.toml", "# a comment\nclass\n");
    write("list.toml", good + "arguments = 'x'\n");
    write("numbers.toml", good + "arguments = [1]\n");
    write("number.toml", good + "version = 'six'\n");
    write("flag.toml", good + "must_fork = 1\n");
    write("version.toml", good + "version = 9\n");
    write("name.toml", "app_name = 'a/b'\n");
    write("heap.toml", good + "maximum_heap_mb = -1\n");
    write("newer.toml", good + "version = 5\nmust_fork = true\n");
    write("zero.toml", "class = \"a\\u0000b\"\napp_name = 'A'\n");
    write("long.toml", "class = '" + std::string(2000, 'c') + "'\napp_name = 'A'\n");
  }
};

TEST_P(PackInput, ThatIsWrongIsToldAndChangesNothing) {
  const std::vector<std::string> before = test::namesIn(folder_.path());
  test::runPack(folder_.path(), wordsOf(GetParam().words)).fails(GetParam().message).prints("");
  EXPECT_EQ(before, test::namesIn(folder_.path()));
}

INSTANTIATE_TEST_SUITE_P(All, PackInput, testing::ValuesIn(kWrongInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
