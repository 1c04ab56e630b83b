/*
 * Checks how a named parameter set is bound to its base, how a setter call becomes a recorded
 * command, and how the bytes of that command replay on another base. In the tests with two
 * fixtures, "serveur" produces the commands and "client" replays their bytes through its reader.
 * Expected bytes are put together by hand with EntierNP and ChaineNP, so writer and reader are
 * held to a fixed layout and not merely to each other. A Banc stands in for the command reader
 * where a field or an object section is checked alone, and lets exceptions reach the test.
 */
#include "database/netbase/NetParametresBase.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/NetParametresEssai.h"

namespace ks {
namespace net_parametres_test {
using essai::CoteBaseParametres;

// Low byte first, whatever the host's byte order: 258 (0x00000102) gives 02 01 00 00. The
// parameter is unsigned so that shifts are well defined; a negative count is passed as
// uint32_t(-1) and gives FF FF FF FF.
QByteArray EntierNP(uint32_t AValeur) {
  QByteArray o(4, '\0');
  for (int i = 0; i < 4; ++i) o[i] = char((AValeur >> (8 * i)) & 0xFF);
  return o;
}
// The length prefix counts UTF-8 bytes, not characters: "MP" gives 02 00 00 00 4D 50, while "é"
// would be prefixed by 2.
QByteArray ChaineNP(const QByteArray& AUtf8) { return EntierNP(uint32_t(AUtf8.size())) + AUtf8; }
QByteArray OctetsNP(const TByteDynArray& AOctets) {
  return QByteArray(reinterpret_cast<const char*>(AOctets.data()), qsizetype(AOctets.size()));
}
TByteDynArray VersOctetsNP(const QByteArray& AOctets) { return TByteDynArray(AOctets.begin(), AOctets.end()); }

// The messages of a result and of everything under it, joined.
QString MessagesNP(IResultat* R) {
  // A null result gives an empty text, so a caller may pass erreurs.get() without testing it
  // first.
  if (!R) return {};
  QStringList messages{R->GetMessage()};
  for (const Ptr<IResultat>& e : R->GetTousLesResultats()) messages << e->GetMessage();
  return messages.join(QStringLiteral(" / "));
}

// The meta-information name of a parameter class, as an object section names it.
template <class TParametre>
QByteArray NomClasseNP() {
  // The instance serves just to reach its class: the empty value and name have no effect on the
  // result. Asking the class itself keeps the expected bytes in step with the name the writer
  // uses.
  Ptr<ICustomParametre> p = TParametre::Creer({}, QString());
  return dynamic_cast<TCustomParametre*>(p.get())->GetMetaInfoClasse()->GetNom().toUtf8();
}

}  // namespace net_parametres_test

using essai::CoteBaseParametres;
using essai::TNetBaseParametresEssai;
using essai::TParametresEssai;
using net_parametres_test::ChaineNP;
using net_parametres_test::EntierNP;
using net_parametres_test::MessagesNP;
using net_parametres_test::OctetsNP;
using net_parametres_test::VersOctetsNP;

// --- the set in the base file --------------------------------------------------

TEST(NetParametresBase, LeCanaryEstABCDEFFFEtToutAutreMotEstRefuse) {
  test::Banc<TBinaryFormatter> banc;
  TNetParametresBase::EcrireCanary(banc.formateur);
  EXPECT_EQ(banc.Hexa(), "AB CD EF FF");
  banc.Relire();
  EXPECT_EQ(test::MessageDe([&] { TNetParametresBase::VerifierCanary(banc.formateur); }), "pas d'exception");

  // The second sample holds the four right bytes in reverse order, so the check must depend on
  // their order in the stream as well as on their values.
  for (const char* hexa : {"00 00 00 00", "FF EF CD AB"}) {
    SCOPED_TRACE(hexa);
    banc.ChargerHexa(hexa);
    QString classe;
    EXPECT_EQ(test::MessageDe([&] { TNetParametresBase::VerifierCanary(banc.formateur); }, &classe),
              "Canary non vérifié (décalage ?)");
    EXPECT_EQ(classe, "EExceptionLectureFichier");
  }
  // A marker cut short is the stream's read error.
  banc.ChargerHexa("AB CD EF");
  EXPECT_EQ(test::MessageDe([&] { TNetParametresBase::VerifierCanary(banc.formateur); }), "Erreur de lecture du flux");
}

TEST(NetParametresBase, LeNomEcritEstReluSansEgardALaCasseEtUnAutreNomEstUnDecalage) {
  CoteBaseParametres cote;
  test::Banc<TBinaryFormatter> banc;
  cote.netParametres->Ecrire(banc.formateur);
  // Ecrire puts out the name alone, without the parameter values: 0A 00 00 00, then the ten
  // letters of PROPRIETES, 14 bytes in all.
  EXPECT_EQ(banc.Hexa(), ChaineNP("PROPRIETES").toHex(' ').toUpper());

  struct Cas {
    const char* Nom;
    const char* Attendu;
  };
  // Letter case is ignored when the name is read back, but the whole name must match: "PROPRIETE",
  // one letter short, is refused although it is a prefix of the right name.
  for (const Cas& c : {Cas{"PROPRIETES", "pas d'exception"}, Cas{"proprietes", "pas d'exception"},
                       Cas{"Proprietes", "pas d'exception"},
                       Cas{"PROPRIETE", "Nom de paramètres de base incorrect (décalage ?)"},
                       Cas{"ARCHIVAGE", "Nom de paramètres de base incorrect (décalage ?)"}}) {
    SCOPED_TRACE(c.Nom);
    banc.Charger(ChaineNP(c.Nom));
    QString classe;
    EXPECT_EQ(test::MessageDe([&] { cote.netParametres->Lire(banc.formateur); }, &classe), c.Attendu);
    if (QString::fromUtf8(c.Attendu) != "pas d'exception") {
      EXPECT_EQ(classe, "EExceptionLectureFichier");
    }
  }
}

// --- binding ----------------------------------------------------------------------

TEST(NetParametresBase, LeCompagnonLieLeJeuALaBaseEtLeDelieEnPartant) {
  CoteBaseParametres cote;
  TParametresEssai& p = cote.Parametres();
  EXPECT_EQ(p.Persistance(), static_cast<IPersistanceParametresBase*>(cote.netParametres));
  EXPECT_EQ(p.TransactionBase(), static_cast<IBaseTrans*>(cote.base.get()));
  EXPECT_EQ(cote.item->Dictionnaire().GetParametre(QStringLiteral("PROPRIETES")), cote.netParametres);
  EXPECT_EQ(cote.item->Dictionnaire().GetParametre(QStringLiteral("proprietes")), nullptr) << "names compared exactly";

  // The context keeps a bare pointer to what is registered in it, so the name is withdrawn before
  // the base is destroyed. The set p is read after that, which relies on the set outliving the
  // base it was bound to.
  cote.lecteur.reset();
  cote.contexte->SetObjet(TNetDonneeParametresBase::NomDonneeParametres(), nullptr);
  cote.base.reset();
  EXPECT_EQ(p.Persistance(), nullptr);
  EXPECT_EQ(p.TransactionBase(), nullptr);
}

TEST(NetParametresBase, UneCopieDeTravailNeTouchePasALaLiaisonDeSaSource) {
  CoteBaseParametres source;
  TParametresEssai& p = source.Parametres();
  IPersistanceParametresBase* avant = p.Persistance();
  {
    // The working copy shares the source's base and set. States are kept as a bit mask and the
    // constant is a bit index, hence the shift.
    Detenu<TNetBaseParametresEssai> copie = NouveauDetenu<TNetBaseParametresEssai>(
        0, &source.application, source.instanciateur.get(), 1u << EtatNetBaseCopieDeTravail, source.baseXi.get());
    Detenu<TNetParametresBase> compagnon = NouveauDetenu<TNetParametresBase>(copie.get(), &p, QStringLiteral("PROPRIETES"));
    // First of two checks: creating the companion of a working copy must not rebind the set. The
    // second, after the block, shows that destroying it does not clear the binding either; a plain
    // "unbind on destruction" would leave the source without its companion.
    EXPECT_EQ(p.Persistance(), avant);
    compagnon.reset();
  }
  EXPECT_EQ(p.Persistance(), avant) << "the working copy's companion leaves the source's binding";
  EXPECT_EQ(p.TransactionBase(), static_cast<IBaseTrans*>(source.base.get()));
}

TEST(NetParametresBase, SansBaseLeCompagnonNEnregistreRienEtRepondLesValeursNeutres) {
  auto baseXi = NouvelleBaseXi<essai::TBaseEssai>();
  // The set is real and the base is null, so each question below must be answered without going
  // through a base.
  Detenu<TNetParametresBase> seul =
      NouveauDetenu<TNetParametresBase>(nullptr, baseXi->Parametres, QStringLiteral("PROPRIETES"));
  EXPECT_TRUE(seul->SansCommandeModification());
  EXPECT_EQ(seul->ValeurTousDroitsBase(), 0);
  EXPECT_EQ(seul->NomFichierBase(), QString());
  EXPECT_FALSE(seul->BaseChargee());
  // The change must still be stored in the set, although there is no base on which a command could
  // be recorded.
  baseXi->Parametres->SetArchivageActif(true);
  EXPECT_TRUE(baseXi->Parametres->ArchivageActif());
}

TEST(NetParametresBase, LeDictionnaireRefuseUnSecondJeuDuMemeNomEtGardeLePremier) {
  CoteBaseParametres cote;
  QString classe;
  EXPECT_EQ(test::MessageDe(
                [&] {
                  cote.item->AjouterNetParametres(
                      NouveauDetenu<TNetParametresBase>(cote.base.get(), nullptr, QStringLiteral("PROPRIETES")));
                },
                &classe),
            "Doublons non autorisés");
  EXPECT_EQ(classe, "EListError");
  EXPECT_EQ(cote.item->Dictionnaire().GetParametre(QStringLiteral("PROPRIETES")), cote.netParametres);
  EXPECT_EQ(cote.Parametres().Persistance(), static_cast<IPersistanceParametresBase*>(cote.netParametres))
      << "the refused companion had no set to unbind";
  // A null companion is ignored without an exception. The count of 1 also confirms that the
  // refused duplicate above left no entry behind.
  cote.item->AjouterNetParametres(nullptr);
  EXPECT_EQ(cote.item->Dictionnaire().Nombre(), 1);
}

// --- recording ---------------------------------------------------------------------

// A change of the set through its setter, with the base's switches and its load state.
TEST(NetParametresBase, LesCommutateursDeLaBaseDecidentDeLaCommandeEtDeLaMarqueDeSession) {
  struct Cas {
    bool Enregistrement;
    bool Chargee;
    size_t Commandes;
    bool SessionMarquee;
  };
  // With recording on, a change yields one command and no session mark, loaded or not. With
  // recording off no command exists, and the session is marked instead, but just for a loaded
  // base: {false, true} gives 0 commands and a mark, {false, false} gives neither.
  for (const Cas& c : {Cas{true, true, 1, false}, Cas{true, false, 1, false}, Cas{false, true, 0, true},
                       Cas{false, false, 0, false}}) {
    SCOPED_TRACE(QStringLiteral("enregistrement %1 chargée %2").arg(c.Enregistrement).arg(c.Chargee).toStdString());
    CoteBaseParametres cote;
    cote.base->SetEnregistrementCommandes(c.Enregistrement);
    // The fixture starts unloaded, so the state is switched on for the loaded cases and left alone
    // for the others.
    if (c.Chargee) cote.base->ActiverEtat(EtatNetBaseChargee);
    cote.Parametres().SetArchivageActif(true);
    EXPECT_TRUE(cote.Parametres().ArchivageActif()) << "the change is made either way";
    EXPECT_EQ(cote.base->Commandes.size(), c.Commandes);
    EXPECT_EQ(cote.base->Session()->EstMarquee(), c.SessionMarquee);
    EXPECT_EQ(cote.netParametres->BaseChargee(), c.Chargee);
  }
}

TEST(NetParametresBase, UnEnregistrementForceDonneUneCommandeMemeCommutateurEteint) {
  CoteBaseParametres cote;
  cote.base->SetEnregistrementCommandes(false);
  const Ptr<ICustomParametre> parametres[] = {TParametreString::Creer(QStringLiteral("Sud"), QStringLiteral("ANomSite"))};
  // Called on the companion directly, not through a setter, so that the last argument can be
  // chosen. With false the switched-off base records nothing; with true the same call records one
  // command. The 1 is the modification number that the command must carry.
  cote.netParametres->EnregistrerModification(1, parametres, false);
  EXPECT_TRUE(cote.base->Commandes.empty());
  cote.netParametres->EnregistrerModification(1, parametres, true);
  // An ASSERT, since the next line reads element 0 and would be out of bounds on an empty list.
  ASSERT_EQ(cote.base->Commandes.size(), 1u);
  const auto& commande = *cote.base->Commandes[0];
  EXPECT_EQ(commande.Cible(), cote.item);
  EXPECT_EQ(commande.NomParametres(), "PROPRIETES");
  EXPECT_EQ(commande.NumeroModification(), 1u);
  EXPECT_EQ(commande.Parametres()->GetString(QStringLiteral("ANomSite")), "Sud");
  EXPECT_EQ(commande.Actions(), ActionsCommandeToutes);
}

// --- the command "MP" ------------------------------------------------------------------

TEST(NetParametresBase, UnMPEcritCibleNomNumeroNombrePuisChaqueParametreEnSectionObjet) {
  CoteBaseParametres cote;
  cote.Parametres().SetArchivageActif(true);
  ASSERT_EQ(cote.base->Commandes.size(), 1u);
  test::Banc<TBinaryFormatter> banc;
  // Serialising the object itself gives its fields without the leading short name; the journal
  // form compared further down adds "MP" in front of the same bytes.
  TFSFichierCommandes::Class().SerialiserObjet(cote.base->Commandes[0]->AsIInterface(), banc.formateur);
  // In order: target item, set name, modification number 0 (the archiving setter), parameter count
  // 1, then the single parameter as its name, its class name and its value. The boolean value
  // takes one byte, where numbers and counts take four.
  const QByteArray attendu = ChaineNP("PARAMBASE") + ChaineNP("PROPRIETES") + EntierNP(0) + EntierNP(1) +
                             ChaineNP("AArchivageActif") +
                             ChaineNP(net_parametres_test::NomClasseNP<TParametreBooleen>()) + QByteArray(1, '\1');
  EXPECT_EQ(banc.Hexa(), attendu.toHex(' ').toUpper());

  // In the journal, the command goes under its short name.
  const QByteArray journal = OctetsNP(cote.Octets(cote.base->Commandes[0].get()));
  EXPECT_EQ(journal, ChaineNP("MP") + attendu);
}

TEST(NetParametresBase, UnMPADeuxParametresDuMemeNomNEstPasCree) {
  CoteBaseParametres cote;
  // The values differ (1 and 2) and the names are equal: the name alone decides. The constructor
  // throws, so no half-built command can reach the base's list.
  const Ptr<ICustomParametre> parametres[] = {TParametreInteger::Creer(1, QStringLiteral("ADelai")),
                                              TParametreInteger::Creer(2, QStringLiteral("ADelai"))};
  QString classe;
  EXPECT_EQ(test::MessageDe(
                [&] { Nouveau<TCommandeModificationParametreBase>(cote.item, parametres, 2, QStringLiteral("PROPRIETES")); },
                &classe),
            "Doublons non autorisés");
  EXPECT_EQ(classe, "EListError");
}

TEST(NetParametresBase, UnMPRejoueChangeLeJeuDeLAutreCoteParLeMemeSetter) {
  CoteBaseParametres serveur;
  // The three setters cover a text with a non-ASCII letter, an array and a negative number, so
  // that byte lengths, element counts and signs all make the round trip.
  serveur.Parametres().SetNomSite(QStringLiteral("Nord é"));
  serveur.Parametres().SetSemaines({3, 5, 8});
  serveur.Parametres().SetDelai(-4);
  TByteDynArray journal;
  // Commands are joined without separator or overall count. The reader finds the end of one by
  // reading its fields, so a field written with the wrong size would shift all that follows.
  for (const auto& commande : serveur.base->Commandes) {
    const TByteDynArray octets = serveur.Octets(commande.get());
    journal.insert(journal.end(), octets.begin(), octets.end());
  }

  CoteBaseParametres client;
  // Replay goes through the set's setters, which would record new commands on a base with
  // recording on.
  client.base->SetEnregistrementCommandes(false);
  Ptr<IResultat> erreurs = client.lecteur->LireCommandes(journal);
  EXPECT_FALSE(erreurs) << MessagesNP(erreurs.get()).toStdString();
  EXPECT_EQ(client.Parametres().NomSite(), "Nord é");
  EXPECT_EQ(client.Parametres().Semaines(), (TIntegerDynArray{3, 5, 8}));
  EXPECT_EQ(client.Parametres().Delai(), -4);
  EXPECT_FALSE(client.Parametres().ArchivageActif()) << "setter 0 never ran";
  EXPECT_TRUE(client.base->Commandes.empty()) << "a base that does not record commands journals no replay";
}

TEST(NetParametresBase, UnMPDUnJeuInconnuDuRecepteurNeChangeRienEtNeSignaleRien) {
  CoteBaseParametres serveur;
  const Ptr<ICustomParametre> parametres[] = {TParametreInteger::Creer(7, QStringLiteral("ADelai"))};
  // The target item is one the client knows; "GRILLE" is the part it has no entry for. The
  // parameters are valid for setter 2, so a replay that ignored the set name would turn the delay
  // into 7.
  auto commande = Nouveau<TCommandeModificationParametreBase>(serveur.item, parametres, 2, QStringLiteral("GRILLE"));
  const TByteDynArray octets = serveur.Octets(commande.get());

  CoteBaseParametres client;
  Ptr<IResultat> erreurs = client.lecteur->LireCommandes(octets);
  EXPECT_FALSE(erreurs) << MessagesNP(erreurs.get()).toStdString();
  EXPECT_EQ(client.Parametres().Delai(), 0);
  // An unknown set is skipped and the base stays unmarked, in contrast to an unreadable command,
  // which marks it for verification.
  EXPECT_FALSE(client.baseXi->MarqueePourVerification());
}

TEST(NetParametresBase, UnMPIllisibleEstRefuseSansToucherAuJeu) {
  // Everything up to the parameter count, which each case appends itself. The 2 is the setter of
  // the delay, so a wrongly applied command would show in Delai().
  const QByteArray tete = ChaineNP("MP") + ChaineNP("PARAMBASE") + ChaineNP("PROPRIETES") + EntierNP(2);
  // An object section without the parameter's name: class name, then the value 9 on four bytes.
  const QByteArray entier = ChaineNP(net_parametres_test::NomClasseNP<TParametreInteger>()) + EntierNP(9);
  struct Cas {
    const char* Nom;
    QByteArray Octets;
    const char* Message;  // of the read error, under "Commande n° 1 illisible"
  };
  const QByteArray erreurNom = ChaineNP("TErreur") + ChaineNP("x");
  // A null message means that the outer error alone is checked. The count of 1000000 announces far
  // more parameters than the stream holds, and the last case drops two of the four value bytes, so
  // the name and class are read before the failure.
  const Cas cas[] = {
      {"deux parametres du meme nom", tete + EntierNP(2) + ChaineNP("ADelai") + entier + ChaineNP("ADelai") + entier,
       "Doublons non autorisés"},
      {"nombre negatif", tete + EntierNP(uint32_t(-1)), nullptr},
      {"nombre au-dela du flux", tete + EntierNP(1000000), nullptr},
      {"objet nil", tete + EntierNP(1) + ChaineNP("ADelai") + ChaineNP("NIL"), nullptr},
      {"flux coupe dans la valeur", tete + EntierNP(1) + ChaineNP("ADelai") + entier.left(entier.size() - 2), nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new client for each case: the verification mark left by one case would otherwise satisfy
    // the check of the next.
    CoteBaseParametres client;
    Ptr<IResultat> erreurs = client.lecteur->LireCommandes(VersOctetsNP(c.Octets));
    ASSERT_TRUE(erreurs);
    EXPECT_TRUE(MessagesNP(erreurs.get()).contains("Commande n° 1 illisible")) << MessagesNP(erreurs.get()).toStdString();
    if (c.Message) {
      EXPECT_TRUE(MessagesNP(erreurs.get()).contains(c.Message)) << MessagesNP(erreurs.get()).toStdString();
    }
    // In the duplicate case the first parameter is complete and holds 9, yet the delay stays 0:
    // nothing is applied until the whole command has been read.
    EXPECT_EQ(client.Parametres().Delai(), 0);
    EXPECT_TRUE(client.baseXi->MarqueePourVerification());
  }
}

TEST(NetParametresBase, UnObjetQuiNEstPasUnParametreEstUneErreurDeConversion) {
  CoteBaseParametres client;
  // A serialisable object of the tree that is no parameter.
  test::Banc<TBinaryFormatter> banc;
  // The section is written by the formatter itself, so it is well formed and its class can be
  // read; the failure then comes from the conversion to a parameter, not from damaged bytes.
  Ptr<IResultat> intrus = Nouveau<TErreur>(QStringLiteral("intrus"));
  banc.formateur->EcrireObjet(intrus.get(), TFSElements::Class());
  // This QByteArray constructor copies, which matters because banc.Charger below replaces the
  // content that Memory() points to.
  const QByteArray objet(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
  const QByteArray octets = ChaineNP("PARAMBASE") + ChaineNP("PROPRIETES") + EntierNP(2) + EntierNP(1) +
                            ChaineNP("ADelai") + objet;
  banc.Charger(octets);
  // The target is stored by name, and the reading command looks it up in the formatter's context,
  // so the context must be set before LireChamps.
  banc.formateur->SetContexteSerialisation(client.contexte.get());
  // LireChamps is called on an empty command, which is why the bytes carry no "MP" and why the
  // exception reaches the test instead of being gathered into a result by the command reader.
  auto lue = Nouveau<TCommandeModificationParametreBase>();
  QString classe;
  test::MessageDe([&] { lue->LireChamps(banc.formateur, TFSFichierCommandes::Class()); }, &classe);
  EXPECT_EQ(classe, "EIntfCastError");
}

TEST(NetParametresBase, LItemParametresNeRejoueQueDesMP) {
  CoteBaseParametres cote;
  Ptr<IResultat> erreur;
  QString classe;
  // An instance of the general modification command, not of the parameter command the item
  // expects. It has a valid target, so its type is the sole reason for the refusal.
  auto autre = Nouveau<TCommandeModification>(cote.item, ActionsCommandeToutes);
  test::MessageDe([&] { cote.item->AppliquerCommande(autre.get(), erreur); }, &classe);
  EXPECT_EQ(classe, "EInvalidCast");
  // The refusal is an exception, and the result parameter stays null; a caller that looks at the
  // result alone would miss it.
  EXPECT_FALSE(erreur);
}

}  // namespace ks
