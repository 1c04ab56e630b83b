/*
 * Checks the loggers from the sinks upward, by comparing the exact bytes that reach a stream. A
 * logger hands its text to a storage; prefixes, indentation and tags are settled in the logger
 * before that, so the expected strings show the work of both. The last two tests use process-wide
 * objects, and the debug one calls Finaliser(), after which the shared logger starts again empty.
 */
#include "core/diagnostics/Loggers.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

QByteArray Contenu(const TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Contenu().size()));
}

// ---------------------------------------------------------------------------
// Sinks

TEST(LoggersStorage, LeFluxUtf8EcritLesOctetsEtSeVide) {
  TMemoryStream flux;
  TUTF8StreamStorage storage(&flux);
  storage.ad(QStringLiteral("é"));
  storage.ad(QString());
  storage.ad_();
  storage.adln();
  // Five bytes: C3 A9 for the accented letter, nothing for the null string, 20 from ad_() and 0D
  // 0A from adln().
  EXPECT_EQ(Contenu(flux), QByteArray("\xC3\xA9\x20\x0D\x0A"));
  storage.clear();
  EXPECT_EQ(flux.Size(), 0);
  // Writing goes on from the start of the emptied stream.
  storage.ad("a");
  EXPECT_EQ(Contenu(flux), QByteArray("a"));
}

TEST(LoggersStorage, UnFluxQuiNePeutEtreVideNeFaitPasLeverLeLogger) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "/dev/full absent";
  // A device cannot be cut to size 0.
  TFileStream plein(QStringLiteral("/dev/full"), TypeOuvertureFichier::ofLectureEcriture,
                    TypePartageFichier::pfAucunRefus);
  // Establishes the condition under test: if SetSize(0) succeeded here, the last check would prove
  // nothing about a failing Clear().
  ASSERT_THROW(plein.SetSize(0), EFileStreamError);
  TLogger logger(std::make_unique<TUTF8StreamStorage>(&plein));
  EXPECT_NO_THROW(logger.ad("perdu").adln());
  EXPECT_NO_THROW(logger.Clear());
}

TEST(LoggersStorage, LeDoubleSurUnPuitsNulEcritDansLeFluxSeulement) {
  TMemoryStream flux;
  TNilStorage nil;
  TUTF8StreamStorage storage(&flux);
  TDualStorage dual(&nil, &storage);
  dual.ad("x");
  dual.ad_();
  dual.adln();
  EXPECT_EQ(Contenu(flux), QByteArray("x \r\n"));
  dual.clear();
  EXPECT_EQ(flux.Size(), 0);

  // Both sinks over one stream: the first writes, then the second.
  TUTF8StreamStorage autre(&flux);
  // The two storages share the stream and its position, so the texts follow each other: "ab" then
  // "ab". With a position kept in each storage, the second would overwrite the first and leave
  // "ab".
  TDualStorage deux(&storage, &autre);
  deux.ad("ab");
  EXPECT_EQ(Contenu(flux), QByteArray("abab"));
}

TEST(LoggersStorage, LeDebugEcritLaFinDeLigneEnAttenteAvantLeSautDeLigne) {
  TDbgStorage storage;
  storage.SetLineEnd(QStringLiteral(" # fin"));
  storage.ad("ligne");
  storage.adln();
  // The pending line end serves once: adln() writes it before the line break and empties it, which
  // is why "suite" ends without it.
  EXPECT_TRUE(storage.LineEnd().isEmpty());
  storage.ad("suite");
  storage.adln();
  EXPECT_EQ(Contenu(storage.MemStream()), QByteArray("ligne # fin\r\nsuite\r\n"));
  storage.clear();
  EXPECT_EQ(storage.MemStream().Size(), 0);
}

// ---------------------------------------------------------------------------
// Loggers

TEST(Loggers, LesPrefixesOuvrentChaqueLigneEtLesValeursSEnchainent) {
  TBaseDbgLogger logger;
  logger.PushPrefixe("[a]");
  logger.PushPrefixe("[b]");
  // ad_ puts a blank after its value and ad does not, hence "7True" at the end. 4000000000 is
  // above the int32_t maximum of 2147483647, so it would come out negative if it passed through a
  // signed 32-bit type.
  logger.ad_("x").ad_(int32_t(-3)).ad_(uint32_t(4000000000u)).ad(uint16_t(7)).adln(true);
  logger.PopPrefixe();
  logger.ad_().adln(2.5);
  logger.adln();  // an empty line has no prefix
  logger.PopPrefixe();
  logger.PopPrefixe();  // nothing left to remove
  logger.adln(false);
  EXPECT_EQ(Contenu(logger.DbgStorage().MemStream()),
            QByteArray("[a][b]x -3 4000000000 7True\r\n[a] 2,5\r\n\r\nFalse\r\n"));

  // Clear empties the sink, and the next text starts a line again.
  logger.PushPrefixe("p:");
  logger.ad("a");
  EXPECT_EQ(&logger.Clear(), &logger);
  // Only "p:b" may remain: the prefix returns because Clear also forgets that a line was under
  // way, not just the bytes of "a".
  logger.ad("b");
  EXPECT_EQ(Contenu(logger.DbgStorage().MemStream()), QByteArray("p:b"));
}

TEST(Loggers, UnFormatRefuseEstEcritTelQuel) {
  TBaseDbgLogger logger;
  logger.adfln("%d fichiers dans %s", 3, "base");
  // A conversion without its argument, then an integer given to %s: the format text is written
  // unchanged, with its line break, instead of raising an error.
  logger.adfln("%d manquant");
  logger.adfln("%s", 12);
  EXPECT_EQ(Contenu(logger.DbgStorage().MemStream()), QByteArray("3 fichiers dans base\r\n%d manquant\r\n%s\r\n"));
}

struct CasIndentation {
  TypeIndentStyle Style;
  QByteArray Attendu;
};

TEST(LoggersIndentation, LesBlocsSIndententSelonLeStyle) {
  const CasIndentation cas[] = {
      {TypeIndentStyle::indArrow, "> a\r\n  x\r\n  > b\r\n    y z\r\n  < b\r\n< a\r\nfin\r\n"},
      {TypeIndentStyle::indXML, "<a>\r\n  x\r\n  <b>\r\n    y z\r\n  </b>\r\n</a>\r\nfin\r\n"},
      {TypeIndentStyle::indYAML, "a:\r\n  x\r\n  b:\r\n    y z\r\nfin\r\n"},
  };
  for (const auto& c : cas) {
    TDbgIndenter logger;
    EXPECT_EQ(logger.IndentStyle(), TypeIndentStyle::indArrow);
    if (c.Style == TypeIndentStyle::indXML) logger.IndentXML();
    if (c.Style == TypeIndentStyle::indYAML) logger.IndentYAML();
    {
      // The returned pointer stands for the block: its release writes the closing line, if the
      // style has one, and takes back two blanks of indentation. The braces therefore set where "<
      // b" and "< a" appear.
      Ptr<IIndentInterface> a = logger.push("a");
      logger.logln("x");
      {
        Ptr<IIndentInterface> b = logger.push("b");
        EXPECT_EQ(logger.BlockNames(), (QStringList{"a", "b"}));
        // The indentation is written once, at the start of the line.
        logger.log_("y").logln("z");
      }
    }
    EXPECT_TRUE(logger.BlockNames().isEmpty());
    EXPECT_TRUE(logger.IndentStr().isEmpty());
    logger.logln("fin");
    EXPECT_EQ(Contenu(logger.DbgStorage().MemStream()), c.Attendu) << int(c.Style);
  }
}

TEST(LoggersTags, SeulsLesObjetsMarquesSontEcrits) {
  TDbgTagLogger logger;
  TObject marque, autre;
  logger.Tag(&marque);
  EXPECT_TRUE(logger.isTagged(&marque));
  EXPECT_TRUE(logger.isNotTagged(&autre));
  logger.logln(&autre, "cache").log_(&marque, "vu").logln(&marque, "aussi");
  // A refused block comes back as a null pointer, so a caller must test it before use.
  EXPECT_FALSE(logger.push(&autre, "bloc"));
  {
    Ptr<IIndentInterface> bloc = logger.push(&marque, "bloc");
    ASSERT_TRUE(bloc);
    logger.log(&marque, "dedans");
    logger.adln();
  }
  logger.Untag(&marque);
  EXPECT_FALSE(logger.isTagged(&marque));
  logger.logln(&marque, "plus");
  logger.Tag(&autre);
  logger.ClearTags();
  EXPECT_TRUE(logger.isNotTagged(&autre));
  EXPECT_EQ(Contenu(logger.DbgStorage().MemStream()), QByteArray("vu aussi\r\n> bloc\r\n  dedans\r\n< bloc\r\n"));
}

// ---------------------------------------------------------------------------
// The process-wide loggers

TEST(LoggersGlobaux, LeLoggerNulEstPartageEtNEcritNulle) {
  TNilLogger* nil = TNilLogger::Create();
  ASSERT_NE(nil, nullptr);
  EXPECT_EQ(TNilLogger::Create(), nil);
  EXPECT_EQ(TLoggersGlobaux::NilLogger(), nil);
  EXPECT_NE(dynamic_cast<TNilStorage*>(&nil->Storage()), nullptr);
  nil->ad("rien").adln();
}

TEST(LoggersGlobaux, LeLoggerDeDebugGlobalEstEnStyleYamlEtRefaitApresFinalisation) {
  TDebugLogger* logger = TLoggersGlobaux::DebugLogger();
  ASSERT_NE(logger, nullptr);
  EXPECT_EQ(TLoggersGlobaux::DebugLogger(), logger);
  EXPECT_EQ(logger->IndentStyle(), TypeIndentStyle::indYAML);
  logger->logln("trace");
  TLoggersGlobaux::Finaliser();
  // The pointer taken before Finaliser() is not used again. The new logger is recognised by its
  // empty stream, "trace" being gone, and not by its address, which an allocator may reuse.
  TDebugLogger* nouveau = TLoggersGlobaux::DebugLogger();
  EXPECT_EQ(nouveau->IndentStyle(), TypeIndentStyle::indYAML);
  EXPECT_EQ(nouveau->DbgStorage().MemStream().Size(), 0);
  EXPECT_NE(TNilLogger::Create(), nullptr);
}

}  // namespace
}  // namespace ks
