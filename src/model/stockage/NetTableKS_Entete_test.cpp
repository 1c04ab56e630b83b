// The stored establishments, letterheads and signatures: the main
// establishment and the main letterhead of a base, their SQL export, the JPEG
// conversion of pictures and the logos of older files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <span>

#include "core/system/Stream.h"
#include "model/stockage/ImagesJPEG.h"
#include "model/stockage/NetTableKS_Entete.h"
#include "model/stockage/NetTableKS_Etablissement.h"
#include "model/testing/NetParametresKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace {

// A bitmap of 2 x 1 pixels, 24 bits, written from the BMP layout.
const char* const cBMPEnteteTest =
    "424D 3E000000 0000 0000 36000000"                                  // "BM", file size 62, offset 54
    "28000000 02000000 01000000 0100 1800 00000000 08000000"            // info: 2 x 1, 1 plane, 24 bits, size 8
    "130B0000 130B0000 00000000 00000000"                               // resolution, colours
    "0000FF 00FF00 0000";                                               // red, green, row padding
// A PNG of 3 x 2 red pixels (8-bit RGB).
const char* const cPNGEnteteTest =
    "89504E470D0A1A0A0000000D49484452000000030000000208020000001216F14D0000001049444154789C63F8CFC000410C7016"
    "0041D205FB87F0B9480000000049454E44AE426082";
// A GIF of 1 x 1 pixel.
const char* const cGIFEnteteTest =
    "47494638396101000100800000FFFFFF00000021F90401000000002C00000000010001000002024401003B";

// Turns hexadecimal text into bytes. QByteArray::fromHex skips characters that are not hexadecimal
// digits, so the spaces grouping the fields of cBMPEnteteTest do not matter: "424D 3E" gives the
// three bytes 42, 4D and 3E.
TByteDynArray OctetsHexaEnteteTest(const char* AHexa) {
  const QByteArray o = QByteArray::fromHex(AHexa);
  return TByteDynArray(o.begin(), o.end());
}

// Checks the start of a JPEG: the marker FF D8, then the FF that opens the next marker. The size
// is tested first, so a short array answers false before an element is read. That the whole
// picture decodes is shown by the second conversion in the test below.
bool EstJPEGEnteteTest(const TByteDynArray& AOctets) {
  return AOctets.size() > 3 && AOctets[0] == 0xFF && AOctets[1] == 0xD8 && AOctets[2] == 0xFF;
}

TEST(ImagesJPEG, ChaqueFormatAccepteDonneUnJPEGDecodableDeMemeTaille) {
  // The extensions come in lower, upper and mixed case, so the match must ignore case. Each
  // picture has its own size, which keeps one case from passing with the result of another.
  struct {
    const char* Extension;
    const char* Hexa;
    int32_t Largeur, Hauteur;
  } const cas[] = {{".bmp", cBMPEnteteTest, 2, 1},
                   {".PNG", cPNGEnteteTest, 3, 2},
                   {".Gif", cGIFEnteteTest, 1, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Extension);
    const std::unique_ptr<TJPEGImageConvertie> jpeg = ConvertirOctetsEnJPEG(OctetsHexaEnteteTest(c.Hexa), c.Extension);
    // ASSERT, not EXPECT: the pointer is dereferenced right after, so a null one has to end the
    // test.
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->Largeur(), c.Largeur);
    EXPECT_EQ(jpeg->Hauteur(), c.Hauteur);
    EXPECT_TRUE(EstJPEGEnteteTest(jpeg->OctetsDyn()));
    // What comes out reads back as a JPEG of the same size.
    const std::unique_ptr<TJPEGImageConvertie> relu = ConvertirOctetsEnJPEG(jpeg->OctetsDyn(), ".JPG");
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->Largeur(), c.Largeur);
    EXPECT_EQ(relu->Hauteur(), c.Hauteur);
    EXPECT_EQ(relu->Octets(), jpeg->Octets());  // a JPEG is kept as it is
  }
  // The byte count of the stream form, from the stream's position.
  const TByteDynArray bmp = OctetsHexaEnteteTest(cBMPEnteteTest);
  // Three foreign bytes stand before the bitmap and the position is set to 3. A conversion
  // starting at byte 0 would meet 1, 2, 3 instead of the "BM" signature and give null.
  std::vector<uint8_t> avecPrefixe{1, 2, 3};
  avecPrefixe.insert(avecPrefixe.end(), bmp.begin(), bmp.end());
  TMemoryStream flux(avecPrefixe);
  flux.SetPosition(3);
  // No byte count can be -1, so the comparison below passes only if the call has written the size.
  // What it reports is the length of the JPEG produced, not of the bitmap read.
  int64_t taille = -1;
  const std::unique_ptr<TJPEGImageConvertie> jpeg = ConvertirFluxEnJPEG(&flux, ".bmp", taille, 50);
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(taille, int64_t(jpeg->Octets().size()));
}

TEST(ImagesJPEG, UneAutreExtensionOuUneImageIllisibleNeDonnentRien) {
  // The bytes are a valid bitmap each time, so the extension alone causes the refusal. "bmp" is
  // refused as well: the dot is part of the extension.
  for (const char* extension : {".tiff", ".ico", "", "bmp"})
    EXPECT_EQ(ConvertirOctetsEnJPEG(OctetsHexaEnteteTest(cBMPEnteteTest), extension), nullptr) << extension;
  // Four bytes that begin like a bitmap but hold no complete header: a right signature is not
  // enough.
  EXPECT_EQ(ConvertirOctetsEnJPEG(OctetsHexaEnteteTest("424D0000"), ".bmp"), nullptr);
  EXPECT_EQ(ConvertirOctetsEnJPEG({}, ".png"), nullptr);
  // A valid PNG announced as a bitmap gives null: the extension chooses the decoder, and the
  // content is not used to correct it.
  EXPECT_EQ(ConvertirOctetsEnJPEG(OctetsHexaEnteteTest(cPNGEnteteTest), ".bmp"), nullptr);
}

// A base with a letterhead service reachable through its proxies, which the initial rows and the
// logo conversion need. The test service works on the base's own letterhead table, so its effects
// can be read there, and it notes its calls in Appels.
struct StandEnteteTest {
  essai::TStandStockage Stand;
  Ptr<essai::TServiceEnteteEssai> Service;
  // Made at 12.0.2, then read as data of AVersion (converters made when it differs).
  explicit StandEnteteTest(const TypeVersion& AVersion = TypeVersion{12, 0, 2, 0}) : Stand(TypeVersion{12, 0, 2, 0}) {
    // With the default argument the versions are equal and nothing is changed. With {10, 5, 0, 0}
    // the base keeps its tables but its data counts as that of an older file.
    if (!(AVersion == TypeVersion{12, 0, 2, 0})) Stand.NetBase->SetVersions(AVersion, true);
    Service = Nouveau<essai::TServiceEnteteEssai>(Stand.Base->XiEntete());
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceEntete::IID);
    // The cast selects the IServiceEntete part of the service object, the interface under whose
    // IID the proxy was made.
    proxy->SetImplementation(static_cast<IServiceEntete*>(Service.get()));
    Stand.Proxies.AjouterProxy(proxy.get());
  }
  TBaseXiKS* Base() const { return Stand.Base.Base.get(); }
};

TEST(NetTableKS_Entete, UneBaseSansEnTetePrincipalEnRecoitUnParLeService) {
  StandEnteteTest s;
  TXiEntete* table = s.Base()->XiEntete();
  // The counts below start from zero, so a letterhead the base may already hold has to go first.
  table->Vider();
  TGestionnaireArticlesInitiauxEntete gestionnaire(s.Base());
  // While the base is read, the letterhead is only looked up.
  gestionnaire.CreerArticlesInitiaux(true);
  EXPECT_EQ(table->NombreArticles(), 0);
  EXPECT_EQ(table->NumeroEntetePrincipal(), 0u);

  // The refused run leaves the table empty and the main letterhead at 0, and it must not prevent
  // the next run from succeeding.
  s.Service->Refuser = true;
  gestionnaire.CreerArticlesInitiaux(false);
  EXPECT_EQ(table->NombreArticles(), 0);
  EXPECT_EQ(table->NumeroEntetePrincipal(), 0u);

  s.Service->Refuser = false;
  gestionnaire.CreerArticlesInitiaux(false);
  ASSERT_EQ(table->NombreArticles(), 1);
  const uint32_t principal = table->NumeroEntetePrincipal();
  // 0 means no main letterhead, so it must be ruled out before the number is used to read a row.
  ASSERT_NE(principal, 0u);
  EXPECT_EQ(table->Lire(principal).Libelle, "Principal");
  EXPECT_EQ(table->Lire(principal).OrigineCreation, TypeOrigineCreationEntete::OCE_Pre_Principal);
  // The table's defaults otherwise (sizes 9, 9, 8, 8, 8).
  EXPECT_EQ(table->Lire(principal).Height[0], 9);
  // Run again: found, not created twice.
  gestionnaire.CreerArticlesInitiaux(false);
  EXPECT_EQ(table->NombreArticles(), 1);
  EXPECT_EQ(table->NumeroEntetePrincipal(), principal);
  // Four runs, two calls: the refused creation and the accepted one. The run while reading and the
  // last run, which finds the letterhead, do not reach the service.
  EXPECT_EQ(s.Service->Appels, (QStringList{"CreerSurModele Principal", "CreerSurModele Principal"}));
}

TEST(NetTableKS_Etablissement, LEtablissementPrincipal) {
  // Rangs gives the rank of each establishment created beforehand; rank 0 marks the main one. With
  // {1, 0} the rows are E0 and E1, and E1 is found as main, so the configured "X" is not used.
  // With {1, 1} there is no main one, so a third row named "X" is added.
  struct {
    const char* Nom;
    QString NomConfigure;
    std::vector<uint32_t> Rangs;  // the establishments the base holds
    bool Lecture;
    int32_t Nombre;               // after the run
    QString NomPrincipal;         // empty: no main one
  } const cas[] = {
      {"nouvelle base, nom configuré", "Lycée Jean Moulin", {}, false, 1, "Lycée Jean Moulin"},
      {"nouvelle base, nom par défaut", "", {}, false, 1, TXiEtablissement::NomParDefaut()},
      {"un principal existe déjà", "X", {1, 0}, false, 2, "E1"},
      {"seulement des secondaires", "X", {1, 1}, false, 3, "X"},
      {"lecture : cherché seulement", "X", {1}, true, 1, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new stand for each case, so that neither rows nor configuration pass from one to the next.
    essai::TStandParametresNetBaseKS stand;  // the real configuration set
    TBaseXiKS* base = stand.Cote.base.get();
    TXiEtablissement* table = base->XiEtablissement();
    table->Vider();
    for (std::size_t i = 0; i < c.Rangs.size(); ++i) {
      TypeEtablissement e;
      table->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("E%1").arg(i);
      // A different RNE number for each row, R0 then R1: the column has a unique index in the SQL
      // declarations.
      e.NumeroRNE = QStringLiteral("R%1").arg(i);
      e.RangEtablissement = c.Rangs[i];
      table->CreerArticle(e);
    }
    // The name has to be configured before the initial rows are made, since the new establishment
    // takes it. An empty one leads to NomParDefaut().
    stand.Cote.Configuration()->SetNomEtablissementSPR(c.NomConfigure);
    TGestionnaireArticlesInitiauxEtablissement gestionnaire(base);
    gestionnaire.CreerArticlesInitiaux(c.Lecture);
    EXPECT_EQ(table->NombreArticles(), c.Nombre);
    const uint32_t principal = table->NumeroEtablissementParDefaut();
    // No main establishment is expected here, so the case ends before row 0 would be read.
    if (c.NomPrincipal.isEmpty()) {
      EXPECT_EQ(principal, 0u);
      continue;
    }
    ASSERT_NE(principal, 0u);
    EXPECT_EQ(table->Lire(principal).Nom, c.NomPrincipal);
    EXPECT_EQ(table->Lire(principal).RangEtablissement, 0u);
    EXPECT_EQ(table->Lire(principal).NumeroGenreEtablissement, 0u);
    EXPECT_FALSE(table->Lire(principal).Sensible);
  }
}

// The column names of one table of the SQL declarations.
QStringList ColonnesSQLEnteteTest(const QString& ADeclarations, const QString& ATable) {
  QStringList colonnes;
  bool dedans = false;
  for (const QString& ligne : ADeclarations.split('\n')) {
    // Each TABLE line opens or closes the section wanted. The space after the name makes the match
    // exact: a table whose name merely begins with ATable is not taken. Inside the section, lines
    // indented by two spaces are columns unless they declare a key or an index, and their first
    // word is the name.
    if (ligne.startsWith(QStringLiteral("TABLE "))) dedans = ligne.startsWith(QStringLiteral("TABLE ") + ATable + ' ');
    else if (dedans && ligne.startsWith(QStringLiteral("  ")) && !ligne.startsWith(QStringLiteral("  PK ")) &&
             !ligne.startsWith(QStringLiteral("  INDEX ")) && !ligne.startsWith(QStringLiteral("  FK ")))
      colonnes << ligne.mid(2).section(' ', 0, 0);
  }
  return colonnes;
}

// The whole lines of one table that begin with ADebut, trimmed. ADebut includes the indentation: "
// PK " finds "PK PK_KAL_ENTETE (IDENT)".
QStringList LignesSQLEnteteTest(const QString& ADeclarations, const QString& ATable, const QString& ADebut) {
  QStringList lignes;
  bool dedans = false;
  for (const QString& ligne : ADeclarations.split('\n')) {
    if (ligne.startsWith(QStringLiteral("TABLE "))) dedans = ligne.startsWith(QStringLiteral("TABLE ") + ATable + ' ');
    else if (dedans && ligne.startsWith(ADebut)) lignes << ligne.trimmed();
  }
  return lignes;
}

TEST(NetTableKS_Entete, LesColonnesSQLDesTroisTables) {
  essai::TStandStockage stand(TypeVersion{12, 0, 2, 0});
  const QString declarations = essai::DeclarationsSQL(*stand.NetBase);
  QStringList entete{"IDENT",           "ORIGINECREATION", "LIBELLE",        "AFFICHERLELOGO", "TAILLER",
                     "TAILLEB",         "AFFICHERLETEXTE", "PROPORTIONS",    "AFFICHAGEADROITE", "AFFICHAGECADRE"};
  for (int i = 1; i <= 5; ++i) {
    entete << QStringLiteral("TEXTE_%1").arg(i) << QStringLiteral("AUTORISETEXTE_%1").arg(i);
    if (i == 1) entete << "POLICE_1";
    entete << QStringLiteral("HEIGHT_%1").arg(i) << QStringLiteral("STYLE_%1").arg(i)
           << QStringLiteral("COULEUR_%1").arg(i);
  }
  entete << "ALIGNEMENTTEXTE";
  EXPECT_EQ(ColonnesSQLEnteteTest(declarations, "KAL_ENTETE"), entete);
  EXPECT_EQ(LignesSQLEnteteTest(declarations, "KAL_ENTETE", "  PK "), QStringList{"PK PK_KAL_ENTETE (IDENT)"});
  EXPECT_EQ(ColonnesSQLEnteteTest(declarations, "KAL_SIGNATURE"),
            (QStringList{"IDENT", "ORIGINECREATION", "LIBELLE"}));
  EXPECT_EQ(ColonnesSQLEnteteTest(declarations, "KAL_ETABLISSEMENT"),
            (QStringList{"IDENT", "NOM", "RANGETABLISSEMENT", "ADRESSE", "IDENTGENREETABLISSEMENT", "NUMERORNE", "CP",
                         "VILLE", "TELSECRETARIAT", "FAX", "SENSIBLE", "ORIGINECONSTRUCTION",
                         "CHEMINEXPORTATIONVELMARA", "NUMEROHEBERGEMENT"}));
  EXPECT_EQ(LignesSQLEnteteTest(declarations, "KAL_ETABLISSEMENT", "  INDEX "),
            QStringList{"INDEX IX_KAL_NUMERORNE UNIQUE (NUMERORNE)"});
  const QStringList fk = LignesSQLEnteteTest(declarations, "KAL_ETABLISSEMENT", "  FK ");
  // The single foreign key must exist before fk[0] is read. Its target is left out of the
  // comparison, which stops at the arrow.
  ASSERT_EQ(fk.size(), 1);
  EXPECT_TRUE(fk[0].startsWith("FK FK_ETABLISSEMENTGENREETABL (IDENTGENREETABLISSEMENT) -> ")) << fk[0].toStdString();
}

TEST(NetTableKS_Entete, LesLogosDesFichiersAvant11DeviennentDesJPEG) {
  StandEnteteTest s(TypeVersion{10, 5, 0, 0});
  TXiEntete* table = s.Base()->XiEntete();
  // Creates the row directly in the table, not through the service, so that Appels will hold the
  // conversion's calls alone.
  const auto creer = [table](const char* ALibelle, const TByteDynArray& ALogo) {
    TypeEntete e;
    table->InitialiserNouvelArticle(e);
    e.Libelle = ALibelle;
    e.Logo = ALogo;
    return table->CreerArticle(e);
  };
  const uint32_t bitmap = creer("bitmap", OctetsHexaEnteteTest(cBMPEnteteTest));
  const uint32_t sansLogo = creer("sans logo", {});
  const TByteDynArray illisible{1, 2, 3};
  const uint32_t abime = creer("abîmé", illisible);
  // The converter is registered for data below 11.0.0.0.
  ASSERT_NE(s.Stand.NetBase->Convertisseurs(), nullptr);
  // The cast gives null if the converter found under this name is of another class.
  auto* convertisseur = dynamic_cast<TConvertisseurEnteteAvant11*>(
      s.Stand.NetBase->Convertisseurs()->Get(QStringLiteral("ConversionEnteteAvant11_0_0")));
  ASSERT_NE(convertisseur, nullptr);
  Ptr<IResultat> erreur;
  convertisseur->TraiterPostLecture(erreur);
  // Read back as ".jpg", since the logo must have changed format while keeping its size of 2 x 1.
  const std::unique_ptr<TJPEGImageConvertie> relu = ConvertirOctetsEnJPEG(table->Lire(bitmap).Logo, ".jpg");
  ASSERT_NE(relu, nullptr);
  EXPECT_EQ(relu->Largeur(), 2);
  EXPECT_EQ(relu->Hauteur(), 1);
  EXPECT_TRUE(table->Lire(sansLogo).Logo.empty());
  EXPECT_EQ(table->Lire(abime).Logo, illisible);
  ASSERT_NE(erreur, nullptr);
  // The label may be in the result itself or in one of those it gathers, so the messages of both
  // are joined.
  QString messages;
  for (const auto& r : erreur->GetTousLesResultats()) messages += r->GetMessage();
  messages += erreur->GetMessage();
  EXPECT_TRUE(messages.contains(QStringLiteral("abîmé"))) << messages.toStdString();
  // One call for three letterheads: the row without a logo and the one whose logo does not decode
  // are not rewritten.
  EXPECT_EQ(s.Service->Appels, (QStringList{QStringLiteral("ModifierSurModele %1").arg(bitmap)}));

  StandEnteteTest courant(TypeVersion{11, 0, 0, 0});
  EXPECT_TRUE(!courant.Stand.NetBase->Convertisseurs() ||
              !courant.Stand.NetBase->Convertisseurs()->Get(QStringLiteral("ConversionEnteteAvant11_0_0")));
}

}  // namespace
}  // namespace ks
