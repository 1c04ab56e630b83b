#include "impression/moteur/ImpressionOptions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/options/Proprietes.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/text/Xml.h"
#include "impression/testing/BancImpression.h"
#include "impression/testing/FeuillesOptions.h"

namespace ks {
namespace {

using test::FeuillesOptions;

// The options written in a new tree, as its leaves.
template <class O>
QStringList Ecrites(const O& AOptions) {
  TProprietes p;
  AOptions.EcrireProps(p);
  return FeuillesOptions(p);
}

QByteArray EnXmlOptions(const TProprietes& AProps) {
  TDocumentXml document;
  TSauvegardeurXML::EcrireXML(AProps, document.CreerElementDocument(QStringLiteral("Options")));
  return document.EnOctets();
}

TEST(OptionsImpression, UnArbreVideLaisseLesValeursParDefaut) {
  const TProprietes vide;
  TOptionsRapport rapport;
  rapport.LireProps(vide);
  EXPECT_EQ(Ecrites(rapport), Ecrites(TOptionsRapport()));
  EXPECT_EQ(rapport.Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_TRUE(rapport.AvecCopyright());
  EXPECT_EQ(rapport.NbRepetitionsPourMassicotage(), 1);
  EXPECT_DOUBLE_EQ(double(rapport.MargePiedPage().Vertical()), 0.3);
  EXPECT_DOUBLE_EQ(double(rapport.TaillesEnteteEtPied().Haut()), 0.5);
  TOptionsImprimable imprimable;
  imprimable.LireProps(vide);
  EXPECT_EQ(Ecrites(imprimable), Ecrites(TOptionsImprimable()));
  EXPECT_EQ(imprimable.Titre(), QStringLiteral("Titre non précisé"));
  EXPECT_EQ(imprimable.RenduTitre().Alignement(), TAlignment::taCenter);
  EXPECT_EQ(imprimable.RenduTitre().StylePolice(), TFontStyles{TFontStyle::fsBold});
  EXPECT_DOUBLE_EQ(double(imprimable.MargesTexte().Gauche()), 0.04);
  EXPECT_DOUBLE_EQ(double(imprimable.MargesTexte().Haut()), 0.05);
  EXPECT_DOUBLE_EQ(double(imprimable.GouttieresBlocs().Horizontal()), 1);
  EXPECT_DOUBLE_EQ(double(imprimable.MargeCommentaire().Vertical()), 0.05);
  TOptionsCiblePDF pdf;
  pdf.LireProps(vide);
  EXPECT_EQ(Ecrites(pdf), Ecrites(TOptionsCiblePDF()));
  EXPECT_TRUE(pdf.ConfirmationRepertoire());
  EXPECT_TRUE(pdf.AutorisePDFImprimable());
  EXPECT_EQ(pdf.RenduImage().FormatDocument(), TypeFormatDocument::impA4);
  EXPECT_EQ(pdf.RenduImage().UniteDocumentPersonnalise(), TypeUniteImageImp::imgMillimetre);
  TOptionsCibleICAL ical;
  ical.LireProps(vide);
  EXPECT_EQ(Ecrites(ical), Ecrites(TOptionsCibleICAL()));
  EXPECT_EQ(ical.RenduImage().FormatDocument(), TypeFormatDocument::impPersonnalise);
  TOptionsCibleImprimante imprimante;
  imprimante.LireProps(vide);
  EXPECT_EQ(Ecrites(imprimante), Ecrites(TOptionsCibleImprimante()));
  EXPECT_EQ(imprimante.NbCopies(), 1);
}

TEST(OptionsImpression, LesClesEcrites) {
  TOptionsRapport rapport;
  rapport.Pied() = QStringList{QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2")};
  rapport.SetLogoIdent(int64_t(1) << 40);
  rapport.PolicePied().SetNom(QStringLiteral("Courier"));
  EXPECT_EQ(Ecrites(rapport),
            (QStringList{"Orientation=1", "Page.AvecPied=vrai", "Page.Entete.Date=vrai", "Page.Entete.Logo=faux",
                         "Page.Entete.LogoIdent=1099511627776L", "Page.Entete.NomBase=faux",
                         "Page.Entete.NomEtablissement=vrai", "Page.Entete.NumPage=vrai", "Page.Marges.Bas=1",
                         "Page.Marges.Droite=1", "Page.Marges.Gauche=1", "Page.Marges.Haut=1",
                         "Page.Pied=\"Ligne 1\r\nLigne 2\r\n\"", "PolicePied.Nom=\"Courier\"", "PolicePied.TailleMin=5",
                         "PolicePied.TailleSouhaitee=8"}));
  TOptionsImprimable imprimable;
  imprimable.SetGestionRenvois(TypeGestionRenvoisImp::impRenvoisApresPage);
  EXPECT_EQ(Ecrites(imprimable),
            (QStringList{"EstRenvoisParBloc=faux", "GestionRenvois=2", "Police.Nom=\"Arial\"", "Police.TailleMin=3",
                         "Police.TailleSouhaitee=8", "PoliceCommentaire.Nom=\"Arial\"", "PoliceCommentaire.TailleMin=3",
                         "PoliceCommentaire.TailleSouhaitee=8", "RenduTitre.Police.Nom=\"Arial\"",
                         "RenduTitre.Police.TailleMin=5", "RenduTitre.Police.TailleSouhaitee=12"}));
  EXPECT_EQ(Ecrites(TOptionsCibleImprimante()),
            (QStringList{"CopiesTriees=faux", "FormatPapier=0", "LisibiliteNoirEtBlanc=faux", "NoirEtBlanc=faux",
                         "UnDocumentParRessource=faux"}));
  EXPECT_EQ(
      Ecrites(TOptionsCiblePDF()),
      (QStringList{"FormatDocument=1", "OuvertureDossier=faux", "PDFImprimable=vrai", "PDFMdP=\"\"",
                   "PDFModifiable=faux", "PDFProtegeParMdp=faux", "TailleDocumentPersonnaliseX=1024",
                   "TailleDocumentPersonnaliseY=768", "UnDocumentParRessource=faux", "UniteDocumentPersonnalise=0"}));
  EXPECT_EQ(
      Ecrites(TOptionsCibleICAL()),
      (QStringList{"AjoutDateNomFichier=faux", "FormatDocument=3", "GestionFuseauHoraire=vrai",
                   "IgnorerCalendrierVide=faux", "NomFichierAvecCleUnique=vrai", "NomFichierAvecUID=faux",
                   "OuvertureDossier=faux", "Repertoire=\"\"", "TailleDocumentPersonnaliseX=1024",
                   "TailleDocumentPersonnaliseY=768", "UnDocumentParRessource=faux", "UniteDocumentPersonnalise=1"}));
  // A tree that already holds the keys refuses them.
  TProprietes p;
  rapport.EcrireProps(p);
  EXPECT_THROW(rapport.EcrireProps(p), EListError);
}

TEST(OptionsImpression, RelectureDeCeQuiEstEcrit) {
  TOptionsRapport rapport;
  rapport.SetOrientation(TPrinterOrientation::poPortrait);
  rapport.SetAvecDate(false);
  rapport.SetAvecBase(true);
  rapport.SetLogoIdent(-7);
  rapport.MargesPage().SetHaut(2.25L);
  rapport.MargesPage().SetDroite(0.5L);
  rapport.Pied() = QStringList{QStringLiteral("Établissement"), QString(), QStringLiteral("fin")};
  rapport.PolicePied().SetTailleSouhaitee(11);
  TProprietes p;
  rapport.EcrireProps(p);
  TOptionsRapport relu;
  relu.LireProps(p);
  EXPECT_EQ(Ecrites(relu), Ecrites(rapport));
  EXPECT_EQ(relu.Pied(), rapport.Pied());
  EXPECT_EQ(relu.LogoIdent(), -7);
  // Footer lines end at CR LF, CR or LF; a 32-bit identifier reads too.
  TProprietes ancien;
  ancien.Ajouter(QStringLiteral("Page.Pied"), QStringLiteral("a\nb\rc"));
  ancien.Ajouter(QStringLiteral("Page.Entete.LogoIdent"), int32_t(12));
  relu.LireProps(ancien);
  EXPECT_EQ(relu.Pied(), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(relu.LogoIdent(), 12);

  // The iCalendar options, the time zone's flag among them.
  TOptionsCibleICAL ical;
  ical.SetGestionFuseauHoraire(false);
  ical.SetRepertoire(QStringLiteral("/srv/ical"));
  ical.SetNomFichierAvecCleUnique(false);
  TProprietes q;
  ical.EcrireProps(q);
  TOptionsCibleICAL icalRelu;
  icalRelu.LireProps(q);
  EXPECT_FALSE(icalRelu.GestionFuseauHoraire());
  EXPECT_EQ(Ecrites(icalRelu), Ecrites(ical));

  TOptionsImprimable imprimable;
  imprimable.Police().SetNom(QStringLiteral("Times New Roman"));
  imprimable.RenduTitre().Police().SetTailleSouhaitee(16);
  imprimable.SetEstRenvoisParBloc(true);
  TProprietes r;
  imprimable.EcrireProps(r);
  TOptionsImprimable imprimableRelu;
  imprimableRelu.LireProps(r);
  EXPECT_EQ(Ecrites(imprimableRelu), Ecrites(imprimable));
}

TEST(OptionsImpression, TailleDImagePersonnaliseeEtNoeudImageHTML) {
  struct Cas {
    int32_t Largeur, Hauteur;
    QSize Lue;
  };
  for (const Cas& c : {Cas{5000, 1000, {3000, 1000}}, Cas{1000, 100, {1000, 300}}, Cas{100, 5000, {100, 5000}}}) {
    TProprietes p;
    p.Ajouter(QStringLiteral("TailleDocumentPersonnaliseX"), c.Largeur);
    p.Ajouter(QStringLiteral("TailleDocumentPersonnaliseY"), c.Hauteur);
    TOptionsCibleImage image;
    image.LireProps(p);
    EXPECT_EQ(image.RenduImage().TailleDocumentPersonnalise(), c.Lue) << c.Largeur << "x" << c.Hauteur;
  }
  // Inside "ImageHTML" when the tree has that node; the level's own keys are then left.
  TProprietes p;
  p.Ajouter(QStringLiteral("FormatDocument"), int32_t(TypeFormatDocument::impA5));
  p.Ajouter(QStringLiteral("ImageHTML.FormatDocument"), int32_t(TypeFormatDocument::impA3));
  p.Ajouter(QStringLiteral("ImageHTML.UniteDocumentPersonnalise"), int32_t(TypeUniteImageImp::imgMillimetre));
  p.Ajouter(QStringLiteral("UnDocumentParRessource"), true);
  TOptionsCibleImage image;
  image.LireProps(p);
  EXPECT_EQ(image.RenduImage().FormatDocument(), TypeFormatDocument::impA3);
  EXPECT_EQ(image.RenduImage().UniteDocumentPersonnalise(), TypeUniteImageImp::imgMillimetre);
  EXPECT_EQ(image.RenduImage().TailleDocumentPersonnalise(), QSize(1024, 768));
  EXPECT_TRUE(image.UnDocumentParRessource());
}

TEST(OptionsImpression, UneValeurDUnAutreGenreEstRefusee) {
  TProprietes p;
  p.Ajouter(QStringLiteral("UnDocumentParRessource"), true);
  p.Ajouter(QStringLiteral("CopiesTriees"), int32_t(1));
  p.Ajouter(QStringLiteral("NoirEtBlanc"), true);
  TOptionsCibleImprimante imprimante;
  EXPECT_THROW(imprimante.LireProps(p), EExceptionProprieteTypeMismatch);
  // What was read before stays; what comes after is not read.
  EXPECT_TRUE(imprimante.UnDocumentParRessource());
  EXPECT_FALSE(imprimante.NoirEtBlanc());
  // An enumeration outside its values, a paper code outside 16 bits: left as they were.
  TProprietes q;
  q.Ajouter(QStringLiteral("Orientation"), int32_t(7));
  q.Ajouter(QStringLiteral("FormatPapier"), int32_t(70000));
  TOptionsRapport rapport;
  rapport.LireProps(q);
  EXPECT_EQ(rapport.Orientation(), TPrinterOrientation::poLandscape);
  TOptionsCibleImprimante autre;
  autre.LireProps(q);
  EXPECT_EQ(autre.FormatPapier(), 0);
  // A font node that is no node.
  TProprietes r;
  r.Ajouter(QStringLiteral("PolicePied"), QStringLiteral("Arial"));
  EXPECT_THROW(rapport.LireProps(r), EExceptionProprieteTypeMismatch);
}

TEST(OptionsImpression, LeMotDePassePDFNEstJamaisEcritEnClair) {
  test::TChiffreurValeursEssai chiffreur;
  TOptionsCiblePDF pdf;
  pdf.SetPDFProtegeParMdp(true);
  pdf.SetPDFMdp(QStringLiteral("Sésame-2024"));
  TProprietes p;
  pdf.EcrireProps(p);
  const QByteArray xml = EnXmlOptions(p);
  EXPECT_FALSE(xml.contains("Sésame")) << xml.constData();
  EXPECT_FALSE(xml.contains("2024")) << xml.constData();
  EXPECT_TRUE(p.Get(QStringLiteral("PDFMdP"), "").startsWith(QStringLiteral("CHIFFRE:")));
  TOptionsCiblePDF relu;
  relu.LireProps(p);
  EXPECT_EQ(relu.PDFMdp(), QStringLiteral("Sésame-2024"));
  EXPECT_TRUE(relu.PDFProtegeParMdp());
  // A tree of an older version kept it in clear: read, then written enciphered.
  TProprietes ancien;
  ancien.Ajouter(QStringLiteral("PDFMdP"), QStringLiteral("ancien"));
  TOptionsCiblePDF migre;
  migre.LireProps(ancien);
  EXPECT_EQ(migre.PDFMdp(), QStringLiteral("ancien"));
  TProprietes nouveau;
  migre.EcrireProps(nouveau);
  EXPECT_FALSE(EnXmlOptions(nouveau).contains("ancien"));
  // An enciphered value that does not decipher is refused.
  for (const char* faux : {"CHIFFRE:00FF", "CHIFFRE:zz", "CHIFFRE:"}) {
    TProprietes q;
    q.Ajouter(QStringLiteral("PDFModifiable"), true);
    q.Ajouter(QStringLiteral("PDFMdP"), faux);
    TOptionsCiblePDF refuse;
    try {
      refuse.LireProps(q);
      ADD_FAILURE() << faux;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Erreur de déchiffrement.")) << faux;
    }
    EXPECT_TRUE(refuse.PDFModifiable());
    EXPECT_TRUE(refuse.PDFMdp().isEmpty());
  }
}

TEST(OptionsImpression, LaCopieDUneCibleCopieTousSesChamps) {
  TOptionsCiblePDF source;
  source.SetPDFModifiable(true);
  source.SetPDFImprimable(false);
  source.SetPDFProtegeParMdp(true);
  source.SetAutorisePDFImprimable(false);
  source.SetPDFMdp(QStringLiteral("secret"));
  source.SetRepertoire(QStringLiteral("/tmp/pdf"));
  source.SetOuvertureDossier(true);
  source.SetConfirmationRepertoire(false);
  source.SetUnDocumentParRessource(true);
  source.SetDeclencherAlerteCible(true);
  source.SetLimiteAlerteCible(40);
  source.MargesNonImprimable().SetGauche(0.42L);
  source.RenduImage().SetFormatDocument(TypeFormatDocument::impA3);
  TOptionsCiblePDF copie;
  copie.Assign(source);
  EXPECT_TRUE(copie.PDFModifiable());
  EXPECT_FALSE(copie.PDFImprimable());
  EXPECT_TRUE(copie.PDFProtegeParMdp());
  EXPECT_FALSE(copie.AutorisePDFImprimable());
  EXPECT_EQ(copie.PDFMdp(), QStringLiteral("secret"));
  EXPECT_EQ(copie.Repertoire(), QStringLiteral("/tmp/pdf"));
  EXPECT_TRUE(copie.OuvertureDossier());
  EXPECT_FALSE(copie.ConfirmationRepertoire());
  EXPECT_TRUE(copie.UnDocumentParRessource());
  EXPECT_TRUE(copie.DeclencherAlerteCible());
  EXPECT_EQ(copie.LimiteAlerteCible(), 40);
  EXPECT_DOUBLE_EQ(double(copie.MargesNonImprimable().Gauche()), 0.42);
  EXPECT_EQ(copie.RenduImage().FormatDocument(), TypeFormatDocument::impA3);
  // The iCalendar options and the printer's, every field; from another kind,
  // the fields both have.
  TOptionsCibleICAL ical;
  ical.SetAjoutDateNomFichier(true);
  ical.SetGestionFuseauHoraire(false);
  ical.SetConfirmationRepertoire(false);
  ical.SetIgnorerCalendrierVide(true);
  ical.SetNomFichierAvecUID(true);
  ical.SetNomFichierAvecCleUnique(false);
  ical.SetRepertoire(QStringLiteral("/srv/ical"));
  ical.SetOuvertureDossier(true);
  TOptionsCibleICAL icalCopie;
  icalCopie.Assign(ical);
  EXPECT_EQ(Ecrites(icalCopie), Ecrites(ical));
  EXPECT_FALSE(icalCopie.ConfirmationRepertoire());
  TOptionsCibleImprimante imprimante;
  imprimante.SetNbCopies(3);
  imprimante.SetQualite(-4);
  imprimante.SetLisibiliteNoirEtBlanc(true);
  imprimante.FormatPapierDisponible() = {{QStringLiteral("A4"), 9}, {QStringLiteral("A3"), 8}};
  TOptionsCibleImprimante imprimanteCopie;
  imprimanteCopie.FormatPapierDisponible() = {{QStringLiteral("Lettre"), 1}};
  imprimanteCopie.Assign(imprimante);
  EXPECT_EQ(imprimanteCopie.NbCopies(), 3);
  EXPECT_EQ(imprimanteCopie.Qualite(), -4);
  EXPECT_TRUE(imprimanteCopie.LisibiliteNoirEtBlanc());
  EXPECT_EQ(imprimanteCopie.FormatPapierDisponible(), imprimante.FormatPapierDisponible());
  TOptionsCibleImage image;
  image.Assign(source);
  EXPECT_EQ(image.RenduImage().FormatDocument(), TypeFormatDocument::impA3);
  EXPECT_EQ(image.LimiteAlerteCible(), 40);
}

TEST(OptionsImpression, MargesEnPixelsEtEnMillimetres) {
  TConvertisseurCourantTemporaire convertisseur(
      std::make_unique<TConvertisseurUnitesImp>(QSize(600, 600), QSize(96, 96)));
  TMarges marges(2.54L, 1, 0, 0.5L);
  EXPECT_EQ(marges.ValeurEnPixels(0), 600);
  EXPECT_EQ(marges.ValeurEnPixels(1), 236);
  EXPECT_EQ(marges.ValeurEnPixels(3), 118);
  EXPECT_DOUBLE_EQ(double(marges.ValeurEnMillimetres(0)), 25.4);
  marges.SetUnite(TypeUniteImp::impInch);
  EXPECT_EQ(marges.ValeurEnPixels(3), 300);
  EXPECT_NEAR(double(marges.ValeurEnMillimetres(1)), 25.4, 1e-9);
  // Pixels: Floor(value + 0.5).
  for (const auto& [valeur, pixels] : {std::pair{2.5L, 3}, {2.49L, 2}, {3.5L, 4}, {-2.5L, -2}}) {
    marges.SetGauche(valeur);
    marges.SetUnite(TypeUniteImp::impPixel);
    EXPECT_EQ(marges.ValeurEnPixels(0), pixels) << double(valeur);
  }
  // One entry set in pixels turns the whole object to pixels.
  TMarges page(1, 1, 1, 1);
  page.FixerValeurEnPixels(2, 600);
  EXPECT_EQ(page.Unite(), TypeUniteImp::impPixel);
  EXPECT_EQ(page.ValeurEnPixels(2), 600);
  EXPECT_EQ(page.ValeurEnPixels(0), 1);
  EXPECT_NEAR(double(page.ValeurEnMillimetres(2)), 25.4, 1e-9);  // 600 px → 96 screen px → 25.4 mm
  EXPECT_THROW(page.Valeur(4), std::out_of_range);
  EXPECT_THROW(page.SetValeur(-1, 0), std::out_of_range);
  // A copy takes the unit and the four values.
  TMarges copie;
  copie.Assign(page);
  EXPECT_EQ(copie.Unite(), TypeUniteImp::impPixel);
  EXPECT_EQ(copie.ValeurEnPixels(2), 600);
  // Fonts in pixels.
  const TPoliceImpression police(QStringLiteral("Arial"), 12, 6);
  EXPECT_EQ(police.TailleSouhaiteeEnPixels(), 100);
  EXPECT_EQ(police.TailleSouhaiteeEnPixels(-6), 50);
  EXPECT_EQ(police.TailleMinEnPixels(), 50);
}

TEST(OptionsImpression, FormatDesImages) {
  TConvertisseurCourantTemporaire convertisseur(
      std::make_unique<TConvertisseurUnitesImp>(QSize(600, 600), QSize(96, 96)));
  TRenduImage rendu;
  EXPECT_EQ(rendu.TailleDocumentPixel(), QSize(794, 1123));
  EXPECT_EQ(rendu.TailleDocumentMM(), QSize(2100, 2970));
  rendu.SetFormatDocument(TypeFormatDocument::impA5);
  EXPECT_EQ(rendu.TailleDocumentMM(), QSize(1480, 2100));
  rendu.SetFormatDocument(TypeFormatDocument::impA3);
  EXPECT_EQ(rendu.TailleDocumentPixel(), QSize(1123, 1587));
  rendu.SetFormatDocument(TypeFormatDocument::impPersonnalise);
  EXPECT_EQ(rendu.TailleDocumentPixel(), QSize(1024, 768));
  EXPECT_EQ(rendu.TailleDocumentMM(), QSize(2709, 2032));  // 1024 × 254 / 96 = 2709.3
  rendu.SetTailleDocumentPersonnaliseX(96);
  rendu.SetTailleDocumentPersonnaliseY(4800);
  EXPECT_EQ(rendu.TailleDocumentMM(), QSize(254, 12700));
  TRenduImage copie(TypeFormatDocument::impA4, TypeUniteImageImp::imgPixel);
  copie.Assign(rendu);
  EXPECT_EQ(copie.TailleDocumentPixel(), QSize(96, 4800));
}

TEST(OptionsImpression, EnTetePresent) {
  struct Cas {
    bool Date, Page, Logo, Base;
    const char* NomBase;
    bool Etablissement;
    const char* EnteteGauche;
    bool Present;
  };
  const Cas cas[] = {
      {true, false, false, false, "", false, "", true},        {false, true, false, false, "", false, "", true},
      {false, false, true, false, "", false, "", true},        {false, false, false, true, "Base", false, "", true},
      {false, false, false, true, "  \t", false, "", false},   {false, false, false, false, "Base", false, "", false},
      {false, false, false, false, "", true, "Lycée", true},   {false, false, false, false, "", true, " ", false},
      {false, false, false, false, "", false, "Lycée", false},
  };
  for (const Cas& c : cas) {
    TOptionsRapport rapport;
    rapport.SetAvecDate(c.Date);
    rapport.SetAvecPage(c.Page);
    rapport.SetAvecLogo(c.Logo);
    rapport.SetAvecBase(c.Base);
    rapport.SetNomBase(QString::fromUtf8(c.NomBase));
    rapport.SetAvecEtablissement(c.Etablissement);
    rapport.SetEnteteGauche(QString::fromUtf8(c.EnteteGauche));
    EXPECT_EQ(rapport.EnTetePagePresente(), c.Present) << c.NomBase << "|" << c.EnteteGauche;
  }
}

TEST(OptionsImpression, MargesNonImprimablesDeLImprimante) {
  // Without printers: none, and no printer by default.
  EXPECT_FALSE(TOptionsCible::ImprimanteParDefautExiste());
  TOptionsCibleImprimante sans;
  EXPECT_EQ(sans.MargesNonImprimable().Gauche(), 0);
  EXPECT_EQ(sans.MargesNonImprimable().Unite(), TypeUniteImp::impCentimetre);
  {
    // 50 and 30 pixels at 300 per inch: 42.33 and 25.4 tenths of a millimetre,
    // rounded up: 0.43 and 0.26 cm.
    test::TImprimantesEssai imprimante(300, QPoint(50, 30));
    imprimante.FChoisie = 4;
    EXPECT_TRUE(TOptionsCible::ImprimanteParDefautExiste());
    EXPECT_EQ(imprimante.FChoisie, -1);  // past the list: back to the default printer
    TOptionsCibleImprimante options;
    const TMarges& m = options.MargesNonImprimable();
    EXPECT_DOUBLE_EQ(double(m.Gauche()), 0.43);
    EXPECT_DOUBLE_EQ(double(m.Droite()), 0.43);
    EXPECT_DOUBLE_EQ(double(m.Haut()), 0.26);
    EXPECT_DOUBLE_EQ(double(m.Bas()), 0.26);
  }
  {
    test::TImprimantesEssai muette(300, QPoint(50, 30), true);
    EXPECT_FALSE(TOptionsCible::ImprimanteParDefautExiste());
    TOptionsCibleImprimante options;
    EXPECT_EQ(options.MargesNonImprimable().Gauche(), 0);
  }
}

TEST(OptionsImpression, EnsemblesStockesEnOctets) {
  static_assert(TailleStockeeEnsemble<TypeOptionsFiltreCours>() == 4);
  static_assert(TailleStockeeEnsemble<TypeTraitsCellule>() == 1);
  const TypeOptionsFiltreCours filtre{TypeOptionFiltreCours::impAvecClassePourClasse,
                                      TypeOptionFiltreCours::impAvecTDPourPartition};
  TProprietes p;
  AjouterEnsemble(p, QStringLiteral("Filtre"), filtre);
  uint8_t octets[32] = {};
  ASSERT_TRUE(p.GetSet(QStringLiteral("Filtre"), octets, 32));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(octets), 5), QByteArray("\x02\x00\x02\x00\x00", 5));
  TypeOptionsFiltreCours relu;
  ASSERT_TRUE(LireEnsemble(p, QStringLiteral("Filtre"), relu));
  EXPECT_EQ(relu, filtre);
  TypeOptionsFiltreCours absent{TypeOptionFiltreCours::impFusionCoursIdentiques};
  EXPECT_FALSE(LireEnsemble(p, QStringLiteral("Autre"), absent));
  EXPECT_TRUE(absent.Contient(TypeOptionFiltreCours::impFusionCoursIdentiques));
  EXPECT_EQ(ValeurEnTexte(filtre), QStringLiteral("[impAvecClassePourClasse, impAvecTDPourPartition]"));
}

}  // namespace
}  // namespace ks
