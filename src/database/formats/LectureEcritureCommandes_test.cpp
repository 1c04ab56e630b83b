/*
 * Checks modification commands from byte layout to replay on in-memory bases. Most tests pair a
 * "serveur", whose table is changed and whose commands are turned into bytes, with a "client" that
 * reads those bytes and is then compared by names, idents and its verification mark. The layout
 * tests call the field serialisation directly and compare hex text with bytes built by hand from
 * the small helpers below. Replay goes through LireCommandes, while LireUneCommande stops after
 * reading so that a test can look at a command before it is applied.
 */
#include "database/formats/LectureEcritureCommandes.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/commandes/CommandesModifications.h"
#include "database/testing/CommandesEssai.h"
#include "database/testing/JournauxEssai.h"

namespace ks {
namespace commandes_test {
using essai::CoteBaseCommandes;
using essai::TypeSalleStockee;

QByteArray EnOctets(const TByteDynArray& AOctets) {
  return QByteArray(reinterpret_cast<const char*>(AOctets.data()), qsizetype(AOctets.size()));
}
// Builds the four bytes by shifting, lowest first, so the expected value does not depend on the
// machine's own byte order: 20 gives 14 00 00 00.
QByteArray Entier(uint32_t AValeur) {
  QByteArray o(4, '\0');
  for (int i = 0; i < 4; ++i) o[i] = char((AValeur >> (8 * i)) & 0xFF);
  return o;
}
// The prefix counts UTF-8 bytes, not characters: "Bé" has two characters but is written with
// length 3.
QByteArray Chaine(const QByteArray& AUtf8) { return Entier(uint32_t(AUtf8.size())) + AUtf8; }

// The messages of a result and of everything under it.
QStringList MessagesDe(IResultat* R) {
  QStringList messages;
  // A null result gives an empty list, so callers can pass the answer of a replay without testing
  // it, but must check the size before indexing.
  if (!R) return messages;
  messages << R->GetMessage();
  for (const Ptr<IResultat>& e : R->GetTousLesResultats()) messages << e->GetMessage();
  return messages;
}

// Reads one command of the test format from AOctets, without applying it.
Ptr<TCommandeModification> LireUneCommande(CoteBaseCommandes& ACote, const TByteDynArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets));
  Detenu<TBinaryFormatter> binaire = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  // Same steps as the constructor of the reader-writer: formatter made from the list's current
  // class, then the context set. The context must be there before the reading, since the command's
  // target table is looked up by name in it.
  Detenu<TNetFormatter> lecteur = ACote.liste->ClasseCourante()->CreerSurFormateur(binaire.get());
  lecteur->SetContexteSerialisation(ACote.contexte.get());
  Ptr<TCommandeModification> commande;
  Ptr<IResultat> erreur;
  lecteur->LireCommande(commande, erreur);
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. The callers therefore assert on the returned command before using it.
  EXPECT_FALSE(erreur) << MessagesDe(erreur.get()).join(" / ").toStdString();
  return commande;
}

using essai::TJournauxEssai;

}  // namespace commandes_test

using commandes_test::EnOctets;
using commandes_test::MessagesDe;
using essai::CoteBaseCommandes;

TEST(CommandesModifications, UnMASEcritNomActionPuisLInstantaneEnUnBloc) {
  CoteBaseCommandes serveur;
  const uint32_t numero = serveur.Ajouter(QStringLiteral("Bé"), 20);
  auto commande = Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero,
                                                                   TypeActionNetXi::Modification);
  test::Banc<TBinaryFormatter> banc;
  // Only the command's fields are serialised here, without the short name that a formatter writes
  // in front of them.
  TFSFichierCommandes::Class().SerialiserObjet(commande->AsIInterface(), banc.formateur);

  using namespace commandes_test;
  // The snapshot: ident, byte size of the stored layout, the stored record.
  const QByteArray instantane = Entier(1) + Entier(uint32_t(serveur.netxi->TailleEnregistrement())) + Entier(1) +
                                Chaine("B\xC3\xA9") + Entier(20);
  // The count in front of the snapshot is the number of bytes that follow. Here that is 4 (ident)
  // + 4 (layout size) + 15 (record: 4 + 4 + 3 + 4) = 23. It is distinct from TailleEnregistrement,
  // which is itself one of the values inside the block.
  const QByteArray attendu = Chaine("SALLES") + Entier(1) + Entier(uint32_t(instantane.size())) + instantane;
  EXPECT_EQ(banc.Hexa(), attendu.toHex(' ').toUpper());

  // The ordinary selection puts a Boolean False in front of the snapshot.
  test::Banc<TBinaryFormatter> tout;
  TFSTout::Class().SerialiserObjet(commande->AsIInterface(), tout.formateur);
  // The Boolean lies inside the counted block, so the count grows with it, from 23 to 24.
  const QByteArray attenduTout =
      Chaine("SALLES") + Entier(1) + Entier(uint32_t(instantane.size() + 1)) + QByteArray(1, '\0') + instantane;
  EXPECT_EQ(tout.Hexa(), attenduTout.toHex(' ').toUpper());
}

TEST(CommandesModifications, UnSBEcritLeNombrePuisLesIdentsDuMomentDeLEcriture) {
  CoteBaseCommandes serveur;
  const uint32_t a = serveur.Ajouter(QStringLiteral("A"), 1);
  const uint32_t b = serveur.Ajouter(QStringLiteral("B"), 1);
  serveur.netxi->Supprimer(a);
  const uint32_t c = serveur.Ajouter(QStringLiteral("C"), 1);  // takes number 1 again, ident 3
  // The reuse of the number is what gives the test its meaning: a record number can come back, an
  // ident does not. Were the numbers written instead of the idents, c would appear as 1 and not as
  // 3.
  ASSERT_EQ(c, a);
  // Expected idents, in the order of this list: 2 for b, 3 for c, 0 for number 7. The missing
  // record still counts in the leading 3.
  const TCardinalDynArray numeros = {b, c, 7};
  auto batch = Nouveau<TCommandeSuppressionArticlesBatch>(serveur.netxi.get(), numeros);
  test::Banc<TBinaryFormatter> banc;
  TFSFichierCommandes::Class().SerialiserObjet(batch->AsIInterface(), banc.formateur);
  using namespace commandes_test;
  // Number 7 has no record: ident 0, which no reader finds.
  const QByteArray attendu = Chaine("SALLES") + Entier(3) + Entier(2) + Entier(3) + Entier(0);
  EXPECT_EQ(banc.Hexa(), attendu.toHex(' ').toUpper());
}

TEST(CommandesModifications, UnMALuNeDecodeSonInstantaneQuAuPremierBesoin) {
  CoteBaseCommandes serveur;
  const uint32_t numero = serveur.Ajouter(QStringLiteral("A"), 10);
  auto creation =
      Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero, TypeActionNetXi::Creation);
  const TByteDynArray octets = serveur.Octets(creation.get());

  CoteBaseCommandes client;
  // The counter is shared by all snapshots, so only differences from this starting value mean
  // something. It is taken after the server has written its bytes, which keeps that work out of
  // the measure.
  const int64_t avant = TArticleNetXiSerialise::NombreDecodages();
  {
    // The inner scope destroys the command before the counter is read again, which shows that its
    // destruction does not decode either.
    Ptr<TCommandeModification> lue = commandes_test::LireUneCommande(client, octets);
    ASSERT_TRUE(lue);
    EXPECT_EQ(lue->Cible(), client.netxi.get()) << "the target is found by its name in the reader's context";
    EXPECT_EQ(TArticleNetXiSerialise::NombreDecodages(), avant) << "read, never asked: nothing decoded";
  }
  EXPECT_EQ(TArticleNetXiSerialise::NombreDecodages(), avant) << "freed without ever being decoded";

  Ptr<TCommandeModification> lue = commandes_test::LireUneCommande(client, octets);
  auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(lue.get());
  ASSERT_TRUE(ma);
  // This must come before the two reads below, because they need the snapshot's content. Together
  // they cost a single decoding.
  EXPECT_FALSE(ma->SnapshotDecode());
  EXPECT_EQ(ma->Ident(), 1u);
  EXPECT_EQ(static_cast<essai::TypeSalleStockee*>(ma->Enregistrement())->Nom, "A");
  EXPECT_EQ(TArticleNetXiSerialise::NombreDecodages(), avant + 1) << "decoded once, on the first need";
  EXPECT_TRUE(client.Noms().isEmpty()) << "reading applies nothing";
}

TEST(CommandesModifications, UneSuppressionMAPorteLArticleDAvantEtSeRejoue) {
  CoteBaseCommandes serveur;
  CoteBaseCommandes client;
  TByteDynArray journal;
  for (const char* nom : {"A", "B", "C"}) {
    const uint32_t numero = serveur.Ajouter(QString::fromUtf8(nom), 5);
    auto creation =
        Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero, TypeActionNetXi::Creation);
    essai::AjouterOctets(journal, serveur.Octets(creation.get()));
  }
  // Idents follow the order of insertion, so 2 is "B".
  const uint32_t b = serveur.base->Salles->NumeroDepuisIdent(2);
  // The command has to be built before Supprimer: it takes its snapshot at construction, and
  // afterwards the record is no longer there to copy.
  auto suppression =
      Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), b, TypeActionNetXi::Suppression);
  serveur.netxi->Supprimer(b);
  EXPECT_EQ(suppression->Ident(), 2u);
  EXPECT_EQ(static_cast<essai::TypeSalleStockee*>(suppression->Enregistrement())->Nom, "B")
      << "the snapshot was taken before the deletion";
  essai::AjouterOctets(journal, serveur.Octets(suppression.get()));

  // The block holds three creations, then the deletion. Order matters: the deletion of ident 2
  // finds its record only because an earlier command of the same block created it.
  EXPECT_FALSE(client.lecteur->LireCommandes(journal));
  EXPECT_EQ(client.Noms(), QStringList({"A", "C"}));
  // Deleting a record does not lower the last ident, which stays at 3 as on the server.
  EXPECT_EQ(client.base->Salles->DernierIdent(), 3u);
  EXPECT_FALSE(client.base->MarqueePourVerification());
}

TEST(CommandesModifications, UnSBLuGardeLesArticlesQuiExistentEncore) {
  CoteBaseCommandes serveur;
  CoteBaseCommandes client;
  TCardinalDynArray numeros;
  for (const char* nom : {"A", "B", "C", "D", "E"}) {
    // Both sides are filled in the same order because the command carries idents: they designate
    // the same rooms on the client only if the two sequences match.
    numeros.push_back(serveur.Ajouter(QString::fromUtf8(nom), 1));
    client.Ajouter(QString::fromUtf8(nom), 1);  // the same idents 1 to 5
  }
  auto batch = Nouveau<TCommandeSuppressionArticlesBatch>(serveur.netxi.get(), numeros);
  const TByteDynArray octets = serveur.Octets(batch.get());
  // Two of the five are gone on the client already.
  client.netxi->Supprimer(client.base->Salles->NumeroDepuisIdent(2));
  client.netxi->Supprimer(client.base->Salles->NumeroDepuisIdent(4));

  Ptr<TCommandeModification> lue = commandes_test::LireUneCommande(client, octets);
  auto* sb = dynamic_cast<TCommandeSuppressionArticlesBatch*>(lue.get());
  ASSERT_TRUE(sb);
  // Checked before Traiter, so the dropping happens while reading: five idents, less 2 and 4,
  // leave three numbers.
  EXPECT_EQ(sb->Numeros().size(), 3u) << "the idents without a record are dropped";
  Ptr<IResultat> erreur;
  lue->Traiter(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(client.Noms().isEmpty());
}

// Follows the links both ways: from the class's meta-information to its alias and back, then from
// either name to the class. The short name is part of the written bytes, so changing it would
// leave blocks already written with a name that no longer resolves.
TEST(CommandesModifications, LesNomsCourtsSeResolventDansLesDeuxSens) {
  struct Cas {
    const TCommandeModificationClass* classe;
    const char* nomCourt;
    TGUID guid;
  };
  for (const Cas& cas : {Cas{&TCommandeModificationArticleElementaire::Class(), "MA",
                             TGUID::Lire("{51FE3DCF-49BA-482C-843B-55AB0950D83A}")},
                         Cas{&TCommandeSuppressionArticlesBatch::Class(), "SB",
                             TGUID::Lire("{69DECF60-36C0-41A3-B2EF-A677B394C15C}")}}) {
    SCOPED_TRACE(cas.nomCourt);
    Ptr<IMetaInfoClasse> meta = cas.classe->DeclarerMetaInfoClasse();
    Ptr<IAvecAliasCommande> avecAlias = Supports<IAvecAliasCommande>(meta);
    ASSERT_TRUE(avecAlias);
    Ptr<IMetaInfo> alias = avecAlias->GetMetaInfoAlias();
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->GetNom(), cas.nomCourt);
    Ptr<ICacheGuid4> guid = Supports<ICacheGuid4>(alias);
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->GetGuid(), cas.guid);
    Ptr<IAliasCommande> versClasse = Supports<IAliasCommande>(alias);
    ASSERT_TRUE(versClasse);
    EXPECT_EQ(versClasse->GetMetaInfoCommande().get(), static_cast<IMetaInfo*>(meta.get()));
    EXPECT_EQ(ClasseCommandeDeNom(QString::fromLatin1(cas.nomCourt)), cas.classe);
    EXPECT_EQ(ClasseCommandeDeNom(meta->GetNom()), cas.classe) << "the class name too";
    EXPECT_EQ(cas.classe->DeclarerMetaInfoClasse(), meta) << "declared again: the same link";
  }
  // An unknown name gives null rather than an exception, so a caller has to test the answer.
  EXPECT_EQ(ClasseCommandeDeNom(QStringLiteral("ZZ")), nullptr);
}

TEST(CommandesModifications, LireCommandesSurRienNApplique) {
  CoteBaseCommandes client;
  client.Ajouter(QStringLiteral("A"), 1);
  // Drops what the insertion above may have recorded, so that an empty Journal at the end speaks
  // for the replay alone.
  client.netxi->Journal.clear();
  EXPECT_FALSE(client.lecteur->LireCommandes({}));
  EXPECT_EQ(client.Noms(), QStringList({"A"}));
  EXPECT_TRUE(client.netxi->Journal.isEmpty());
}

// The mend: a replayed command that fails is answered, journalled under
// "Base", and marks the base for verification; the others still apply.
TEST(CommandesModifications, UnRejeuQuiEchoueEstSignaleEtMarqueLaBase) {
  auto journaux = Nouveau<commandes_test::TJournauxEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                     static_cast<IJournauxEvenements*>(journaux.get()));
  // Takes the extension out of the shared dictionary even when an ASSERT leaves the test early, so
  // later tests do not meet it. Being declared after journaux, it is destroyed first, while the
  // registered object still exists.
  struct TRetirer {
    ~TRetirer() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
  } retirer;

  CoteBaseCommandes serveur;
  CoteBaseCommandes client;
  // Makes the client's table fail on "X": command 2 is readable but cannot be applied.
  client.netxi->NomsAbandonnes << "X";
  TByteDynArray journal;
  for (const char* nom : {"A", "X", "C"}) {
    const uint32_t numero = serveur.Ajouter(QString::fromUtf8(nom), 5);
    auto creation =
        Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero, TypeActionNetXi::Creation);
    essai::AjouterOctets(journal, serveur.Octets(creation.get()));
  }
  // Placed last on purpose: when no command object comes out of a reading, LireCommandes leaves
  // its loop, and commands after this block would not be applied.
  const TByteDynArray illisible = {0xFF, 0xFF, 0xFF, 0x7F, 'Z'};
  essai::AjouterOctets(journal, illisible);

  Ptr<IResultat> erreurs = client.lecteur->LireCommandes(journal);
  const QStringList messages = MessagesDe(erreurs.get());
  // Guards the indexing below, also if no error was answered. The minimum is the common title plus
  // one message for command 2 and one for command 4; ranks start at 1.
  ASSERT_GE(messages.size(), 3);
  EXPECT_EQ(messages[0], "Erreurs au rejeu des commandes de modification");
  EXPECT_TRUE(messages.contains("Commande n° 2 (TCommandeModificationArticleElementaire) non appliquée"))
      << messages.join(" / ").toStdString();
  EXPECT_TRUE(messages.contains("Commande n° 4 illisible")) << messages.join(" / ").toStdString();
  EXPECT_TRUE(client.Noms().contains("A"));
  EXPECT_TRUE(client.Noms().contains("C")) << "the commands after a failed one still apply";
  EXPECT_TRUE(client.base->MarqueePourVerification());
  // Two commands failed but one event is expected, because the errors are gathered under one
  // parent and reported once, after the loop.
  ASSERT_EQ(journaux->Evenements.size(), 1);
  EXPECT_TRUE(journaux->Evenements[0].startsWith(
      "Base | Anomalie | Commandes de modification non appliquées : la base est à vérifier | "
      "Erreurs au rejeu des commandes de modification"))
      << journaux->Evenements[0].toStdString();
}

TEST(CommandesModifications, SerialiserCommandeRendLesOctetsEtLesActions) {
  CoteBaseCommandes serveur;
  const uint32_t numero = serveur.Ajouter(QStringLiteral("A"), 1);
  auto commande =
      Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero, TypeActionNetXi::Creation);
  TypeCommandeSerialisee serialisee;
  serveur.lecteur->SerialiserCommande(commande.get(), serialisee);
  EXPECT_EQ(serialisee.Actions, ActionsCommandeToutes);
  // The explicit length 6 is needed because the literal contains zero bytes; without it the
  // QByteArray would end at the first one.
  EXPECT_TRUE(EnOctets(serialisee.Flux).startsWith(QByteArray("\x02\x00\x00\x00MA", 6)))
      << "the test format writes the short name";
  // The working stream is emptied: the next command starts afresh.
  TypeCommandeSerialisee seconde;
  // Without the emptying, this second result would hold the command twice.
  serveur.lecteur->SerialiserCommande(commande.get(), seconde);
  EXPECT_EQ(seconde.Flux, serialisee.Flux);
}

}  // namespace ks
