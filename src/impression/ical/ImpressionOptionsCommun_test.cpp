/*
 * Checks the recipients table, the mail options and the shared print options, mostly by writing
 * them to a property tree, reading that tree into a second object and writing again. Trees are
 * compared as lists of leaf texts, so a missing, extra or renamed key shows. Partial trees check
 * that reading keeps what it does not replace, and trees with a value of the wrong kind check that
 * what was read before the throw stays. The folder tests use a fixture that sets a data root
 * inside a temporary folder before it makes the resolver.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/options/Proprietes.h"
#include "impression/ical/EmailOptionsCommun.h"
#include "impression/ical/ImpressionOptionsCommun.h"
#include "impression/testing/FeuillesOptions.h"

namespace ks {
namespace {

using O = TOptionsEmailCommun::TypeOrigineEnvoiMail;

// Lists the addresses by index, so comparing the result checks their order as well as their
// content.
QStringList Emails(const TTableEmailDestinataires& ATable) {
  QStringList emails;
  for (int32_t i = 0; i < ATable.Count(); ++i) emails << ATable.EmailDeElement(i);
  return emails;
}

// Mail options with every origin's texts set apart.
void RemplirOptionsEmail(TOptionsEmailCommun& AOptions) {
  // The casts to O need the origins to be numbered from 0 without a gap. The number goes into the
  // text, so two origins exchanged by a wrong key would show: origin 2 holds "objet 2".
  for (int i = 0; i < TOptionsEmailCommun::cNombreOrigines; ++i) {
    AOptions.SetObjetMail(O(i), QStringLiteral("objet %1").arg(i));
    // The line break and the accented letter are there to go through the writing and the reading
    // too.
    AOptions.SetContenuMail(O(i), QStringLiteral("contenu %1\nligne é").arg(i));
  }
  AOptions.SetObjetMailCoursSansInfos(QStringLiteral("sans infos"));
  AOptions.SetContenuMailCoursSansInfos(QStringLiteral("aucune information"));
  // Above 2147483647, so a passage through a signed 32-bit integer would change it.
  AOptions.SetIdentMailCoursSansInfos(4000000000u);
  AOptions.ListeDestinataire().AjouterElement(QStringLiteral("Anne"), QStringLiteral("anne@exemple.fr"));
}

// A real resolver of special folders over a data root of its own.
class DossiersCommuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    ASSERT_TRUE(FTemp.isValid());
    TRacineDonnees::Definir(FTemp.filePath(QStringLiteral("donnees")));
    FInformation = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                             TypeVersion{13, 0, 2});
    FDossiers = Nouveau<TDossierSpecial>(FInformation.get(), nullptr);
  }
  // Runs before the fixture's members are destroyed, so the root is dropped while the temporary
  // folder still exists.
  void TearDown() override { TRacineDonnees::Finaliser(); }

  QTemporaryDir FTemp;
  Ptr<IInformationApplication> FInformation;
  // Declared after FInformation, from which it is made, and so released before it.
  Ptr<TDossierSpecial> FDossiers;
};

TEST(DestinatairesEmail, UneAdresseVideOuDejaListeeEstRefusee) {
  TTableEmailDestinataires table;
  EXPECT_EQ(table.Count(), 0);
  EXPECT_TRUE(table.AjouterElement(QStringLiteral("Anne"), QStringLiteral("anne@exemple.fr")));
  EXPECT_TRUE(table.AjouterElement(QString(), QStringLiteral("Anne@exemple.fr")));  // the case counts
  EXPECT_FALSE(table.AjouterElement(QStringLiteral("Autre"), QStringLiteral("anne@exemple.fr")));
  EXPECT_FALSE(table.AjouterElement(QStringLiteral("Vide"), QString()));
  // Fatal on failure, because the next lines read rows 0 and 1.
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.NomDeElement(0), QStringLiteral("Anne"));
  EXPECT_EQ(table.EmailDeElement(1), QStringLiteral("Anne@exemple.fr"));
  EXPECT_TRUE(table.EmailPresent(QStringLiteral("anne@exemple.fr")));
  EXPECT_FALSE(table.EmailPresent(QStringLiteral("ANNE@exemple.fr")));
  // With two rows, 2 is the first index past the end and -1 the first below the start.
  EXPECT_THROW(table.NomDeElement(2), std::out_of_range);
  EXPECT_THROW(table.EmailDeElement(-1), std::out_of_range);
  table.Vider();
  EXPECT_EQ(table.Count(), 0);
}

TEST(DestinatairesEmail, DouzeDestinatairesSeRelisentDansLOrdreDesNoms) {
  TTableEmailDestinataires table;
  // Twelve rows give numbers of two digits, which is what separates the order of names from the
  // order of numbers: "No10" and "No11" come between "No1" and "No2".
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(table.AjouterElement(QStringLiteral("Nom %1").arg(i), QStringLiteral("d%1@exemple.fr").arg(i)));
  TProprietes p;
  // A tree that holds the node already: it is emptied first.
  p.Ajouter(QStringLiteral("EmailsDestinataires.No40.Email"), QStringLiteral("ancien@exemple.fr"));
  table.EcrireProps(p);
  // The rows written are No0 to No11, so No40 can be missing only because the old node was
  // emptied.
  EXPECT_FALSE(p.ProprieteExiste(QStringLiteral("EmailsDestinataires.No40")));
  EXPECT_EQ(p.Get(QStringLiteral("EmailsDestinataires.No11.Nom"), QString()), QStringLiteral("Nom 11"));

  TTableEmailDestinataires relue;
  // Holds d3 beforehand under another name: the row already there keeps the first place, and the
  // one read with the same address adds nothing.
  relue.AjouterElement(QStringLiteral("Déjà"), QStringLiteral("d3@exemple.fr"));
  relue.LireProps(p);
  // Appended to what was held, in the tree's order of names, the repeated address dropped.
  EXPECT_EQ(Emails(relue), QStringList({"d3@exemple.fr", "d0@exemple.fr", "d1@exemple.fr", "d10@exemple.fr",
                                        "d11@exemple.fr", "d2@exemple.fr", "d4@exemple.fr", "d5@exemple.fr",
                                        "d6@exemple.fr", "d7@exemple.fr", "d8@exemple.fr", "d9@exemple.fr"}));
  // After d3, d0 and d1 comes d10, so index 3 carries "Nom 10" and shows that names follow their
  // addresses.
  EXPECT_EQ(relue.NomDeElement(3), QStringLiteral("Nom 10"));
}

TEST(DestinatairesEmail, LaLectureSauteCeQuiNEstPasUnDestinataire) {
  TProprietes p;
  // Three shapes of entry: A is a leaf where a node is expected, B has a name without an address,
  // C an address without a name. Only C makes a recipient, with an empty name.
  p.Ajouter(QStringLiteral("EmailsDestinataires.A"), QStringLiteral("une feuille"));
  p.Ajouter(QStringLiteral("EmailsDestinataires.B.Nom"), QStringLiteral("Sans adresse"));
  p.Ajouter(QStringLiteral("EmailsDestinataires.C.Email"), QStringLiteral("c@exemple.fr"));
  TTableEmailDestinataires table;
  table.LireProps(p);
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.NomDeElement(0), QString());
  EXPECT_EQ(table.EmailDeElement(0), QStringLiteral("c@exemple.fr"));
  // A value of another kind: the tree's type mismatch, what was read kept.
  p.Ajouter(QStringLiteral("EmailsDestinataires.D.Email"), uint32_t(7));
  TTableEmailDestinataires autre;
  EXPECT_THROW(autre.LireProps(p), EExceptionProprieteTypeMismatch);
  EXPECT_EQ(Emails(autre), QStringList({"c@exemple.fr"}));
  TProprietes feuille;
  // Here the whole node is a text, which is refused as a type mismatch, not skipped as the leaf A
  // was.
  feuille.Ajouter(QStringLiteral("EmailsDestinataires"), QStringLiteral("pas un noeud"));
  EXPECT_THROW(autre.LireProps(feuille), EExceptionProprieteTypeMismatch);
}

TEST(OptionsEmailCommun, LesClesEcritesEtRelues) {
  TOptionsEmailCommun options;
  for (int i = 0; i < TOptionsEmailCommun::cNombreOrigines; ++i) {
    EXPECT_TRUE(options.ObjetMail(O(i)).isEmpty());
    EXPECT_TRUE(options.ContenuMail(O(i)).isEmpty());
  }
  RemplirOptionsEmail(options);
  // Set so that a leaf for this flag would appear in the expected list if it were written.
  options.SetFermetureApresEnvoi(true);
  TProprietes p;
  options.EcrireOptions(p);
  // Seventeen leaves: a subject and a content for six origins make 12, the texts and number for
  // courses without information add 3, the one recipient adds 2.
  EXPECT_EQ(test::FeuillesOptions(p), QStringList({
                                   "ContenuMailCommun.ContenuCoursSansInfos=\"aucune information\"",
                                   "ContenuMailCommun.FicheCours.Contenu=\"contenu 2\nligne é\"",
                                   "ContenuMailCommun.FicheCours.Objet=\"objet 2\"",
                                   "ContenuMailCommun.IdentCoursSansInfos=4000000000u",
                                   "ContenuMailCommun.ListeAutre.Contenu=\"contenu 5\nligne é\"",
                                   "ContenuMailCommun.ListeAutre.Objet=\"objet 5\"",
                                   "ContenuMailCommun.ListeEnseignant.Contenu=\"contenu 1\nligne é\"",
                                   "ContenuMailCommun.ListeEnseignant.Objet=\"objet 1\"",
                                   "ContenuMailCommun.ListeEtudiant.Contenu=\"contenu 0\nligne é\"",
                                   "ContenuMailCommun.ListeEtudiant.Objet=\"objet 0\"",
                                   "ContenuMailCommun.ListeIntervenant.Contenu=\"contenu 4\nligne é\"",
                                   "ContenuMailCommun.ListeIntervenant.Objet=\"objet 4\"",
                                   "ContenuMailCommun.ListeSalle.Contenu=\"contenu 3\nligne é\"",
                                   "ContenuMailCommun.ListeSalle.Objet=\"objet 3\"",
                                   "ContenuMailCommun.ObjetCoursSansInfos=\"sans infos\"",
                                   "EmailsDestinataires.No0.Email=\"anne@exemple.fr\"",
                                   "EmailsDestinataires.No0.Nom=\"Anne\"",
                               }));
  // The closing flag is neither written nor read.
  TOptionsEmailCommun relues;
  // Set to true before the reading, so that a reading which reset the flag to its default would
  // show.
  relues.SetFermetureApresEnvoi(true);
  relues.LireOptions(p);
  EXPECT_TRUE(relues.FermetureApresEnvoi());
  TProprietes p2;
  relues.EcrireOptions(p2);
  EXPECT_EQ(test::FeuillesOptions(p2), test::FeuillesOptions(p));
  // Each key is read only when present.
  TProprietes partiel;
  // One leaf for one origin: the content of that same origin and the number set earlier must
  // survive the reading.
  partiel.Ajouter(QStringLiteral("ContenuMailCommun.ListeSalle.Objet"), QStringLiteral("salle"));
  relues.LireOptions(partiel);
  EXPECT_EQ(relues.ObjetMail(O::OrigineListeSalle), QStringLiteral("salle"));
  EXPECT_EQ(relues.ContenuMail(O::OrigineListeSalle), QStringLiteral("contenu 3\nligne é"));
  EXPECT_EQ(relues.IdentMailCoursSansInfos(), 4000000000u);
}

TEST(OptionsEmailCommun, UneValeurDUnAutreGenreGardeCeQuiEstLu) {
  TProprietes p;
  p.Ajouter(QStringLiteral("ContenuMailCommun.ListeEtudiant.Objet"), QStringLiteral("lu"));
  // The digits are a text, and a text is not converted to a number: the reading throws. The
  // expectations below place that throw after the subject of the student list and before that of
  // the "autre" list.
  p.Ajouter(QStringLiteral("ContenuMailCommun.IdentCoursSansInfos"), QStringLiteral("12"));  // a Cardinal expected
  p.Ajouter(QStringLiteral("ContenuMailCommun.ListeAutre.Objet"), QStringLiteral("pas lu"));
  TOptionsEmailCommun options;
  EXPECT_THROW(options.LireOptions(p), EExceptionProprieteTypeMismatch);
  EXPECT_EQ(options.ObjetMail(O::OrigineListeEtudiant), QStringLiteral("lu"));
  EXPECT_EQ(options.IdentMailCoursSansInfos(), 0u);
  EXPECT_TRUE(options.ObjetMail(O::OrigineListeAutre).isEmpty());
}

TEST_F(DossiersCommuns, LesValeursParDefautEtLesDossiersDeLApplication) {
  TOptionsImpressionCommun options(FDossiers.get());
  // Compared first with the resolver's own answer, then with the literal end of the path, so a
  // change in either the request or the resolver shows.
  EXPECT_EQ(options.RepertoirePDF(), FDossiers->Dossier(cRacineDonneesUtilisateur,
                                                        TypeNiveauDossierSpecial::NDS_Application, 0, "pdf"));
  EXPECT_TRUE(options.RepertoirePDF().endsWith(QStringLiteral("/Utilisateur/QuarnSolvane/KALOSTRENNIUM/SERVEUR/pdf/")))
      << options.RepertoirePDF().toStdString();
  EXPECT_TRUE(options.RepertoireICAL().endsWith(QStringLiteral("/SERVEUR/ical/")));
  EXPECT_FALSE(options.PublipostageAvecEtiquettes());
  EXPECT_EQ(options.NumeroEnteteRemplace(), 0u);
  EXPECT_TRUE(options.ObjetMailPublipostage().isEmpty());

  // Without a resolver given, the registered one.
  TSingletonDictionnaireExtensions::AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(FDossiers.get()));
  const TOptionsImpressionCommun recensees;
  // Withdrawn as soon as the object is made. The constructor has already asked for its folders, so
  // the comparison below does not need the registration, and later tests do not find this
  // fixture's resolver.
  TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
  EXPECT_EQ(recensees.RepertoireICAL(), options.RepertoireICAL());

  // An empty tree keeps everything; a tree without "OptionsEmail" keeps the mail options.
  RemplirOptionsEmail(options.OptionsEmail());
  // An empty tree holds none of the keys, so this reading must change nothing; the checks after
  // the second reading cover both.
  TProprietes vide;
  options.LireOptions(vide);
  TProprietes sansEmail;
  sansEmail.Ajouter(QStringLiteral("ObjetMailPublipostage"), QStringLiteral("Convocation"));
  options.LireOptions(sansEmail);
  EXPECT_EQ(options.ObjetMailPublipostage(), QStringLiteral("Convocation"));
  EXPECT_EQ(options.OptionsEmail().ObjetMail(O::OrigineFicheCours), QStringLiteral("objet 2"));
  EXPECT_EQ(options.OptionsEmail().ListeDestinataire().Count(), 1);
  EXPECT_TRUE(options.RepertoirePDF().endsWith(QStringLiteral("/pdf/")));
}

TEST_F(DossiersCommuns, LesClesDesOptionsCommunes) {
  TOptionsImpressionCommun options(FDossiers.get());
  options.SetRepertoirePDF(QStringLiteral("/srv/pdf"));
  options.SetRepertoireICAL(QStringLiteral("/srv/ical"));
  options.SetPublipostageAvecEtiquettes(true);
  options.SetNumeroEnteteRemplace(3);
  options.SetObjetMailPublipostage(QStringLiteral("Réunion"));
  // One recipient, which adds two leaves to the tree, its address and its name.
  options.OptionsEmail().ListeDestinataire().AjouterElement(QStringLiteral("Paul"), QStringLiteral("p@exemple.fr"));
  TProprietes p;
  options.EcrireOptions(p);
  const QStringList feuilles = test::FeuillesOptions(p);
  // The leaves come in the order of names, not of writing: "NumeroEnteteRemplace" first, although
  // EcrireOptions writes it fourth.
  EXPECT_EQ(feuilles.mid(0, 4), QStringList({"NumeroEnteteRemplace=3u", "ObjetMailPublipostage=\"Réunion\"",
                                             "OptionsEmail.ContenuMailCommun.ContenuCoursSansInfos=\"\"",
                                             "OptionsEmail.ContenuMailCommun.FicheCours.Contenu=\"\""}));
  EXPECT_EQ(feuilles.mid(feuilles.size() - 5),
            QStringList({"OptionsEmail.EmailsDestinataires.No0.Email=\"p@exemple.fr\"",
                         "OptionsEmail.EmailsDestinataires.No0.Nom=\"Paul\"", "PublipostageAvecEtiquettes=vrai",
                         "RepertoireICAL=\"/srv/ical\"", "RepertoirePDF=\"/srv/pdf\""}));
  // Five keys of the print options themselves, 15 mail leaves present without a recipient (6
  // origins times 2, plus 3) and 2 for the recipient: 22.
  EXPECT_EQ(feuilles.size(), 5 + 15 + 2);

  // Starts with the folders of the resolver, which differ from "/srv/pdf" and "/srv/ical", so
  // equal trees prove that the reading replaced them.
  TOptionsImpressionCommun relues(FDossiers.get());
  relues.LireOptions(p);
  TProprietes p2;
  relues.EcrireOptions(p2);
  EXPECT_EQ(test::FeuillesOptions(p2), feuilles);

  // "OptionsEmail" holding no tree: the tree's type mismatch, the keys before it read.
  TProprietes mauvais;
  // LireOptions takes the letterhead number before the mail node, so 9 is in place when the text
  // in "OptionsEmail" throws, and the recipient read earlier is still there.
  mauvais.Ajouter(QStringLiteral("NumeroEnteteRemplace"), uint32_t(9));
  mauvais.Ajouter(QStringLiteral("OptionsEmail"), QStringLiteral("texte"));
  EXPECT_THROW(relues.LireOptions(mauvais), EExceptionProprieteTypeMismatch);
  EXPECT_EQ(relues.NumeroEnteteRemplace(), 9u);
  EXPECT_EQ(relues.OptionsEmail().ListeDestinataire().Count(), 1);
}

}  // namespace
}  // namespace ks
