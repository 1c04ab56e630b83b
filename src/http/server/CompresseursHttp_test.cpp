/*
 * Checks the choice of coding and the bytes given, with the real deflate compressor and with a
 * fake one whose output is easy to predict. Two helpers build a request exchange from an
 * Accept-Encoding and a User-Agent, run it through CompresserStream or CompresserCorps and gather
 * the results in one structure. The tests then compare both paths, cover inactive and empty
 * managers and the rules of "*", and count the compressions of a shared body.
 */
#include "http/server/CompresseursHttp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "core/system/Stream.h"
#include "http/testing/EchangeEssai.h"

namespace ks {
namespace {

using test::EchangeEssai;

// Raw deflate read back (window bits -15).
QByteArray InflerBrut(const QByteArray& AOctets) {
  z_stream flux{};
  inflateInit2(&flux, -15);
  // The output room is fixed at 1 MiB. Longer content would not reach Z_STREAM_END and would come
  // back as the failure text, which makes the caller's comparison fail.
  QByteArray sortie(1 << 20, Qt::Uninitialized);
  // zlib declares next_in without const by default, though inflate only reads from it.
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AOctets.constData()));
  flux.avail_in = uInt(AOctets.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = uInt(sortie.size());
  const int resultat = inflate(&flux, Z_FINISH);
  sortie.truncate(qsizetype(flux.total_out));
  inflateEnd(&flux);
  return resultat == Z_STREAM_END ? sortie : QByteArray("<inflate en echec>");
}

// A compressor of a coding of its own, for the "*" rule.
class TCompresseurGzipEssai : public TCompresseurHttp {
  KS_CLASSE(TCompresseurGzipEssai, TCompresseurHttp)
 public:
  bool Accepte(const QString& aNomFormat, const QString&) override {
    // Accepting "*" as well, like the deflate compressor, makes the test of "*" depend on
    // AccepteEtoile skipping that entry.
    return aNomFormat == QLatin1String("gzip") || aNomFormat == QLatin1String("*");
  }
  // The prefix stands for compression: "abc" becomes "gz:abc", so a test can tell at sight which
  // compressor ran and how often.
  void Compresser(QByteArray& aOctets) override { aOctets = "gz:" + aOctets; }
  QString NomFormatProduit() override { return QStringLiteral("gzip"); }
};

// Donne is the manager's answer; the other fields receive its output arguments. They need no
// initial values, because the manager sets aCompresse before its first return.
struct TResultatCompressionEssai {
  bool Donne;
  bool Compresse;
  QString Format;
  QByteArray Octets;
};

TResultatCompressionEssai CompresserEssai(TGestionnaireCompresseursHttp& AGestionnaire, const QByteArray& ACorps,
                                          const QByteArray& AAcceptEncoding, const QByteArray& AUserAgent = "Mozilla/5.0") {
  std::vector<std::pair<QByteArray, QByteArray>> entetes = {{"User-Agent", AUserAgent}};
  // A null array means no header at all, while an empty one that is not null sends an empty
  // header; isEmpty would merge the two cases.
  if (!AAcceptEncoding.isNull()) entetes.emplace_back("Accept-Encoding", AAcceptEncoding);
  auto echange = EchangeEssai("GET", "/", {}, entetes);
  TMemoryStream entree(std::vector<uint8_t>(ACorps.begin(), ACorps.end()));
  entree.SetPosition(entree.Size());  // read from its start whatever its position
  std::unique_ptr<TMemoryStream> sortie;
  TResultatCompressionEssai r;
  r.Donne = AGestionnaire.CompresserStream(entree, sortie, echange.get(), r.Format, r.Compresse);
  // sortie is read without a test because CompresserStream makes the stream even when it answers
  // false.
  r.Octets = QByteArray(reinterpret_cast<const char*>(sortie->Memory()), qsizetype(sortie->Size()));
  return r;
}

// The same through a shared body (ACorps: kept across calls).
TResultatCompressionEssai CompresserCorpsEssai(TGestionnaireCompresseursHttp& AGestionnaire, TCorpsReponsePartage& ACorps,
                                               const QByteArray& AAcceptEncoding,
                                               const QByteArray& AUserAgent = "Mozilla/5.0") {
  std::vector<std::pair<QByteArray, QByteArray>> entetes = {{"User-Agent", AUserAgent}};
  if (!AAcceptEncoding.isNull()) entetes.emplace_back("Accept-Encoding", AAcceptEncoding);
  auto echange = EchangeEssai("GET", "/", {}, entetes);
  TResultatCompressionEssai r;
  // ACorps comes from the caller, so forms compressed by earlier calls are still in it and may be
  // served here.
  r.Donne = AGestionnaire.CompresserCorps(ACorps, echange.get(), r.Octets, r.Format, r.Compresse);
  return r;
}

// Counts its compressions.
class TCompresseurCompteEssai : public TCompresseurGzipEssai {
  KS_CLASSE(TCompresseurCompteEssai, TCompresseurGzipEssai)
 public:
  void Compresser(QByteArray& aOctets) override {
    // Counted here and not in Accepte, so that being asked about a coding does not count, only
    // making the bytes.
    ++Appels;
    TCompresseurGzipEssai::Compresser(aOctets);
  }
  int Appels = 0;
};

TEST(CompresseursHttp, LeCodageSuitLesPreferencesDuClient) {
  TGestionnaireCompresseursHttp gestionnaire;
  gestionnaire.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
  gestionnaire.SetActif(true);
  // 1200 bytes of repeated text, so that deflate surely makes them smaller, as the size check
  // below requires.
  const QByteArray corps = QByteArray("<html>").repeated(200);
  struct Cas {
    const char* AcceptEncoding;  // nullptr: no header
    const char* UserAgent;
    bool Donne;
    bool Compresse;
    const char* Format;
  };
  // Each row gives a request and its expected outcome. "DEFLATE" comes back as the client wrote
  // it, whereas "*" yields the compressor's own "deflate". In "br;q=0.9, identity;q=0.5" br is
  // refused and the walk goes on to identity, so the body is given unchanged.
  const Cas cas[] = {
      {nullptr, "Mozilla/5.0", true, false, ""},
      {"", "Mozilla/5.0", true, false, ""},
      {"gzip, deflate", "Mozilla/5.0", true, true, "deflate"},
      {"gzip, DEFLATE", "Mozilla/5.0", true, true, "DEFLATE"},
      {"gzip, deflate", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", true, false, ""},
      {"deflate", "Mozilla/5.0 (Macintosh) Version/4.0.5 Safari/531.22.7", true, false, ""},
      {"identity;q=0, *;q=0", "Mozilla/5.0", false, false, ""},
      {"*", "Mozilla/5.0", true, true, "deflate"},
      {"deflate;q=0, *", "Mozilla/5.0", false, false, ""},
      {"gzip", "Mozilla/5.0", true, false, ""},
      {"br;q=0.9, identity;q=0.5", "Mozilla/5.0", true, false, ""},
  };
  // One body serves all the rows: the first row that takes deflate makes the form, and the later
  // ones must get the same bytes from it, whatever case the client used.
  TCorpsReponsePartage partage(corps);
  for (const Cas& c : cas) {
    const QByteArray accept = c.AcceptEncoding ? QByteArray(c.AcceptEncoding) : QByteArray();
    const auto r = CompresserEssai(gestionnaire, corps, accept, c.UserAgent);
    SCOPED_TRACE(c.AcceptEncoding ? c.AcceptEncoding : "(absent)");
    // A shared body follows the same choice and gives the same bytes.
    const auto p = CompresserCorpsEssai(gestionnaire, partage, accept, c.UserAgent);
    EXPECT_EQ(p.Donne, r.Donne);
    EXPECT_EQ(p.Compresse, r.Compresse);
    EXPECT_EQ(p.Format, r.Format);
    EXPECT_EQ(p.Octets, r.Octets);
    EXPECT_EQ(r.Donne, c.Donne);
    EXPECT_EQ(r.Compresse, c.Compresse);
    EXPECT_EQ(r.Format, QString::fromLatin1(c.Format));
    // A refusal must leave no bytes behind that could be sent by mistake.
    if (!c.Donne) EXPECT_TRUE(r.Octets.isEmpty());
    if (c.Donne && !c.Compresse) EXPECT_EQ(r.Octets, corps);
    if (c.Compresse) {
      EXPECT_LT(r.Octets.size(), corps.size());
      // Inflating back to the original shows that the output is raw deflate; a zlib header would
      // make the helper fail.
      EXPECT_EQ(InflerBrut(r.Octets), corps);
    }
  }
  // An empty body: nothing asked of the compressor, nothing written.
  const auto vide = CompresserEssai(gestionnaire, {}, "deflate");
  EXPECT_TRUE(vide.Donne);
  EXPECT_FALSE(vide.Compresse);
  EXPECT_TRUE(vide.Octets.isEmpty());
}

TEST(CompresseursHttp, SansCompressionActiveOuSansCompresseurSeulIdentityDonneUnResultat) {
  TGestionnaireCompresseursHttp inactif;
  // SetActif is not called: a new manager has a compressor here but may not use it.
  inactif.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
  const QByteArray corps = "texte";
  EXPECT_FALSE(CompresserEssai(inactif, corps, "deflate").Compresse);
  EXPECT_EQ(CompresserEssai(inactif, corps, "deflate").Octets, corps);
  // "*" without identity: a named coding no compressor takes is copied at once.
  EXPECT_EQ(CompresserEssai(inactif, corps, "deflate, *").Octets, corps);
  // "*" alone does not make the unchanged body acceptable here: no compressor may serve it and the
  // list has no identity entry, so the answer is false.
  EXPECT_FALSE(CompresserEssai(inactif, corps, "*").Donne);
  TGestionnaireCompresseursHttp sansCompresseur;
  sansCompresseur.SetActif(true);
  // With no compressor registered, the loop that would settle a refused "deflate" with a plain
  // copy never turns, so the same header that gave the body above gives nothing here.
  EXPECT_FALSE(CompresserEssai(sansCompresseur, corps, "deflate, *").Donne);
  EXPECT_TRUE(CompresserEssai(sansCompresseur, corps, "deflate").Donne);  // identity added
}

TEST(CompresseursHttp, EtoileNeChoisitPasUnCodageQueLeClientANommeEtDonneLeCodageProduit) {
  TGestionnaireCompresseursHttp gestionnaire;
  gestionnaire.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
  gestionnaire.AjouterCompresseur(Nouveau<TCompresseurGzipEssai>().get());
  gestionnaire.SetActif(true);
  // deflate named at weight 0: not through "*"; the next compressor serves it.
  const auto r = CompresserEssai(gestionnaire, "abc", "deflate;q=0, *");
  EXPECT_TRUE(r.Compresse);
  EXPECT_EQ(r.Format, "gzip");
  EXPECT_EQ(r.Octets, "gz:abc");
}

TEST(CompresseursHttp, UnCorpsPartageNEstCompresseQuUneFoisParCodage) {
  TGestionnaireCompresseursHttp gestionnaire;
  // The test keeps its own Ptr so that it can read Appels on the very object the manager uses.
  Ptr<TCompresseurCompteEssai> compteur = Nouveau<TCompresseurCompteEssai>();
  gestionnaire.AjouterCompresseur(compteur.get());
  gestionnaire.SetActif(true);
  auto corps = std::make_shared<TCorpsReponsePartage>(QByteArray("abc"));
  for (int i = 0; i < 3; ++i) {
    // br is refused first, so the choice has to move on to gzip at each of the three turns.
    const auto r = CompresserCorpsEssai(gestionnaire, *corps, "br, gzip");
    EXPECT_TRUE(r.Compresse);
    EXPECT_EQ(r.Format, "gzip");
    EXPECT_EQ(r.Octets, "gz:abc");
  }
  EXPECT_EQ(compteur->Appels, 1);
  // Three bytes of "abc" and six of "gz:abc": a form stored twice would show here.
  EXPECT_EQ(corps->Taille(), 3 + 6);
  // Without compression allowed, the bytes as they are, and nothing made.
  gestionnaire.SetActif(false);
  // The gzip form is still held by the body, but the choice comes before the lookup, so it is not
  // served.
  EXPECT_EQ(CompresserCorpsEssai(gestionnaire, *corps, "gzip").Octets, "abc");
  EXPECT_EQ(compteur->Appels, 1);

  // The stream reads the body from anywhere and refuses to change it.
  TFluxCorpsPartage flux(corps);
  char tampon[8] = {};
  EXPECT_EQ(flux.Size(), 3);
  flux.SetPosition(1);
  // Two bytes remain after position 1, so a request for eight gets a short count, and the next
  // read gives 0 at the end.
  EXPECT_EQ(flux.Read(tampon, 8), 2);
  EXPECT_EQ(QByteArray(tampon, 2), "bc");
  EXPECT_EQ(flux.Read(tampon, 8), 0);
  EXPECT_EQ(flux.Write("x", 1), 0);
  flux.SetSize(0);
  // Neither the write nor the resize above may reach the body, which other responses share.
  EXPECT_EQ(corps->Octets(), "abc");
}

}  // namespace
}  // namespace ks
