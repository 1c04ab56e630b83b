// The update service's journal events and errors: texts from attributes, the
// XML form of every class, the errors' binary form and messages.
#include "messaging/miseajour/EvenementsSvcMaj.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"

namespace ks {
namespace {

// Returns nil when the element gives no event, and lets a conversion error out to the caller; the
// tests below rely on both. The class comes from "metainfo" through the general deserialiser, not
// through LireEvenementJournal. The cast back from the interface has to be dynamic_cast, since
// IEvenementJournal is a virtual base and C++ allows no static_cast down from one. The returned
// Ptr is built while lu still holds the object.
Ptr<TEvenementSvcMaj> LireEvenement(const QByteArray& AXml) {
  const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(AXml);
  const Ptr<IInterface> lu = TFSSerialisationXml::DeserialiserDepuisXml(document->ElementDocument());
  return Ptr<TEvenementSvcMaj>(dynamic_cast<TEvenementSvcMaj*>(Supports<IEvenementJournal>(lu).get()));
}

// The "<aucun>" marker keeps "no event" apart from an event whose text is empty: a language
// download of nature 3 gives "", an element without "metainfo" gives "<aucun>".
QString Texte(const QByteArray& AXml) {
  const Ptr<TEvenementSvcMaj> evenement = LireEvenement(AXml);
  return evenement ? evenement->GetTexte() : QStringLiteral("<aucun>");
}

// Every class: its attributes filled with telling values, written, read back
// by the name alone; the text of the Simple ones is its resource with the
// attributes in their order, none left as a placeholder.
TEST(EvenementsSvcMaj, ChaqueClasseFaitLAllerRetourXmlEtMontreSesAttributs) {
  // A line added to or removed from the table changes this count, so the number here must follow
  // it.
  ASSERT_EQ(ClassesEvenementsSvcMaj().size(), 48u);
  for (const TClass* classe : ClassesEvenementsSvcMaj()) {
    SCOPED_TRACE(classe->ClassName().toStdString());
    // The static_cast is unchecked: it holds because the classes of the table all descend from
    // TObjetSerialisable, through TEvenementSvcMaj.
    const Ptr<IInterface> cree = Supports<IInterface>(
        static_cast<const TObjetSerialisableClass*>(classe)->Create(true));
    // A plain pointer into the object that cree holds, so it must not be used once cree is gone.
    // It gives access to the setters and the description, which the interface is not used for
    // here.
    auto* evenement = dynamic_cast<TEvenementSvcMaj*>(Supports<IEvenementJournal>(cree).get());
    ASSERT_TRUE(evenement);
    // Counts the attributes of all three types, so an integer's value is 70 plus its index in the
    // description: at index 2 it is 72, even if the two before it are strings. The check on
    // Arguments at the end of the loop recomputes the value this way.
    int32_t n = 0;
    for (const TDescriptionAttributEvenementSvcMaj& attribut : evenement->Description().Attributs) {
      const QString nom = QString::fromUtf16(attribut.Nom);
      switch (attribut.Type) {
        // The value carries the attribute's own name, as «produit», so two strings shown in each
        // other's place can be told apart. The guillemets also put non-ASCII characters through
        // the XML encoding.
        case TypeAttributEvenementSvcMaj::Chaine: evenement->SetChaine(nom, "«" + nom + "»"); break;
        case TypeAttributEvenementSvcMaj::Entier: evenement->SetEntier(nom, 70 + n); break;
        // True rather than False, because False is also what an absent attribute leaves: a Boolean
        // lost on the way would otherwise go unnoticed. The integers start at 70, not 0, with the
        // same benefit.
        case TypeAttributEvenementSvcMaj::Booleen: evenement->SetBooleen(nom, true); break;
      }
      ++n;
    }
    TDocumentXml document;
    // The element's name plays no part in the reading, which goes by "metainfo"; the other tests
    // call it E.
    TNoeudXml element = document.CreerElementDocument("ENTREE");
    TFSSerialisationXml::SerialiserDansXml(element, cree.get());
    EXPECT_EQ(element.Attribut("metainfo").compare(classe->ClassName(), Qt::CaseInsensitive), 0);
    // Reads from the serialised bytes rather than from the element in memory, so escaping and
    // encoding are part of the round trip.
    const Ptr<TEvenementSvcMaj> relu = LireEvenement(document.EnOctets());
    ASSERT_TRUE(relu);
    // An event came back, but it must also be of the very class written, not another one of the
    // table.
    EXPECT_EQ(relu->ClassType().ClassName(), classe->ClassName());
    TDocumentXml copie;
    TNoeudXml elementCopie = copie.CreerElementDocument("ENTREE");
    TFSSerialisationXml::SerialiserDansXml(elementCopie, relu.get());
    // The second writing must match the first byte for byte, which also covers attributes that no
    // text shows, and their order.
    EXPECT_EQ(copie.EnOctets(), document.EnOctets());
    const QString texte = relu->GetTexte();
    EXPECT_EQ(texte, evenement->GetTexte());
    // (a language download of nature 70 shows nothing)
    if (evenement->Description().Texte) EXPECT_FALSE(texte.isEmpty());
    // The ":s" catches indexed placeholders such as "%0:s", which contain neither "%s" nor "%d".
    // The filled-in values hold none of these sequences, so a match can come from the resource
    // text alone.
    EXPECT_FALSE(texte.contains(QStringLiteral("%s")) || texte.contains(QStringLiteral("%d")) ||
                 texte.contains(QStringLiteral(":s")))
        << texte.toStdString();
    if (evenement->Description().Texte)
      for (const int8_t indice : evenement->Description().Arguments)
        if (indice >= 0) {
          const TDescriptionAttributEvenementSvcMaj& attribut = evenement->Description().Attributs[size_t(indice)];
          const QString nom = QString::fromUtf16(attribut.Nom);
          // An argument that is not a string is looked for as its number, so this expects Simple
          // texts to show strings and integers, not Booleans. It proves presence, not position;
          // the whole sentences of the next test fix the order.
          EXPECT_TRUE(texte.contains(attribut.Type == TypeAttributEvenementSvcMaj::Chaine
                                         ? "«" + nom + "»"
                                         : QString::number(70 + indice)))
              << nom.toStdString() << " in " << texte.toStdString();
        }
  }
}

TEST(EvenementsSvcMaj, LesTextesSuiventLesAttributsDansLOrdreDesArguments) {
  // Each row pairs an entry with its whole text. The place-disponible row has placelibre before
  // lecteur but shows them the other way round. An absent attribute leaves a gap, as in "a échoué
  // : .". The horaire counts minutes from midnight: 545 = 9 × 60 + 5 gives 9:05, and 5 gives 0:05,
  // with the minutes padded to two digits and the hours not.
  const struct {
    const char* Xml;
    const char* Texte;
  } cas[] = {
      {R"(<E metainfo="TEvenementNouvelleVersion" produit="KAL" version="13.1"/>)",
       "KAL – La nouvelle version 13.1 est disponible."},
      {R"(<E metainfo="TEVENEMENTPLACEDISPONIBLEINSUFFISANTE" produit="KAL" placelibre="12" lecteur="/var"/>)",
       "KAL : Téléchargement annulé - La place disponible sur le lecteur /var est insuffisante (12 Mo restant)"},
      {R"(<E metainfo="TEvenementFichierNonSigne" produit="KAL"/>)",
       "KAL : Le fichier reçu n'est pas correctement signe."},
      {R"(<E metainfo="TEvenementRelServNT" servNT="ksserveur@x" etat="4"/>)",
       "Relancement du service Windows : ksserveur@x."},
      {R"(<E metainfo="TEvenementEchecServiceNT" servNT="ksserveur@x" etat="4"/>)",
       "ksserveur@x – Echec de l'arrêt du service Windows. Etat actuel : 4."},
      {R"(<E metainfo="TEvenementEchecKillProc" processus="KsServeur"/>)",
       "KsServeur – L'arrêt du processus a échoué : ."},
      {R"(<E metainfo="TEvenementDebutInst" produitTelecharge="KAL 13.1" cheminInstalle="/opt/ks" param="-q"/>)",
       "KAL 13.1 – Installation de la mise à jour dans : /opt/ks."},
      {R"(<E metainfo="TEvenementTimeOut" timeOut="600"/>)", "L'installation a échoué : délai dépassé."},
      {R"(<E metainfo="TEvenementErreurTeleIna" StringErreur="refusé" CheminExe="/tmp/a"/>)",
       "Erreur inattendue lors du téléchargement de /tmp/a. Message d'erreur : refusé"},
      {R"(<E metainfo="TEvenementMeillVers" version="13.1" produit="KAL"/>)",
       "KAL – Vérification de la version disponible : version 13.1."},
      {R"(<E metainfo="TEvenementErrSoapServeur" message="faute" produit="KAL"/>)", "KAL – Erreur SOAP : faute."},
      {R"(<E metainfo="TEvenementPertInter"/>)", "Pas de connexion internet."},
      {R"(<E metainfo="TEvenementDemarrage"/>)", "Démarrage de Mise à jour automatique."},
      // Options: automatic update off, silent at a fixed time, automatic.
      {R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="False" heureFixe="True" horaire="545"/>)",
       "KAL – Désactivation de la mise à jour automatique."},
      {R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="True" heureFixe="True" horaire="545"/>)",
       "KAL – Activation de la mise à jour silencieuse à 9:05."},
      {R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="-1" heureFixe="1" horaire="540"/>)",
       "KAL – Activation de la mise à jour silencieuse à 9:00."},
      {R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="True" heureFixe="true" horaire="5"/>)",
       "KAL – Activation de la mise à jour silencieuse à 0:05."},
      {R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="True" heureFixe="0" horaire="5"/>)",
       "KAL – Activation de la mise à jour automatique."},
      // Languages, by nature.
      {R"(<E metainfo="TEvenementTelechargementLangue" natureevenement="0" url="https://l/en" fichier="/l/en"/>)",
       "Téléchargement réussi de https://l/en vers /l/en"},
      {R"(<E metainfo="TEvenementTelechargementLangue" natureevenement="1" url="u" chaineerreur="e" codehttp="404"/>)",
       "Echec téléchargement de u. Message d'erreur : e (code 404)"},
      {R"(<E metainfo="TEvenementTelechargementLangue" natureevenement="1" url="u" chaineerreur="e" codehttp=""/>)",
       "Echec téléchargement de u. Message d'erreur : e"},
      {R"(<E metainfo="TEvenementTelechargementLangue" natureevenement="2" url="u" chaineerreur="e"/>)",
       "Erreur inattendue lors du téléchargement de langues supplémentaires. Message d'erreur : e"},
      {R"(<E metainfo="TEvenementTelechargementLangue" natureevenement="3" url="u" chaineerreur="e"/>)", ""},
      // No "metainfo": no event.
      {R"(<E produit="KAL"/>)", "<aucun>"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Xml);
    // The expected texts are UTF-8 literals with accents and dashes, hence fromUtf8 rather than a
    // Latin-1 conversion.
    EXPECT_EQ(Texte(c.Xml), QString::fromUtf8(c.Texte));
  }
  // The dash is U+2013.
  EXPECT_TRUE(Texte(R"(<E metainfo="TEvenementEnreProd" produit="KAL"/>)").contains(QChar(0x2013)));
}

TEST(EvenementsSvcMaj, UnAttributIllisibleEstUneErreurDeConversionPourLeLecteur) {
  // Each row has one unreadable value, its other attributes being well formed, so the error can be
  // put down to that one: "x" and "12.5" as integers, "oui" as a Boolean.
  for (const char* xml : {R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="True" horaire="x"/>)",
                          R"(<E metainfo="TEvenementChangOpt" produit="KAL" majAuto="oui" horaire="5"/>)",
                          R"(<E metainfo="TEvenementErrImp" erreurProc="12.5"/>)"}) {
    SCOPED_TRACE(xml);
    EXPECT_THROW(LireEvenement(xml), EConvertError);
  }
  // A name no event class has, or another class's: no event for the journal's reader.
  for (const char* xml : {R"(<E metainfo="TEvenementQuiNExistePas"/>)", R"(<E metainfo="TSvcMajErreurInstallation"/>)",
                          R"(<E metainfo="IEvenementJournal"/>)", R"(<E/>)"}) {
    SCOPED_TRACE(xml);
    // Unlike an unreadable attribute, these give nil without raising. TSvcMajErreurInstallation is
    // a registered class but not an event, and IEvenementJournal is an interface. The temporary
    // document lives until the end of the statement, so the element stays valid during the call.
    EXPECT_FALSE(LireEvenementJournal(TDocumentXml::ChargerOctets(xml)->ElementDocument()));
  }
  // The lower-case name must be recognised for this to raise: an unknown name would give nil
  // before "9h" was ever converted.
  EXPECT_THROW(LireEvenementJournal(TDocumentXml::ChargerOctets(
                   R"(<E metainfo="tevenementchangopt" horaire="9h"/>)")->ElementDocument()),
               EConvertError);
  EXPECT_EQ(LireEvenementJournal(TDocumentXml::ChargerOctets(R"(<E metainfo="tevenementfermeture"/>)")->ElementDocument())
                ->GetTexte(),
            "Fermeture du service de mise à jour.");
  // A name or a type the class has not.
  const Ptr<TEvenementErrImp> evenement = Nouveau<TEvenementErrImp>();
  // The attribute exists but is an integer, so the setter refuses it by type rather than by name.
  EXPECT_THROW(evenement->SetChaine("erreurProc", "x"), EListError);
  EXPECT_THROW(evenement->Entier("produit"), EListError);
}

// ---------------------------------------------------------------------------

QByteArray EcrireResultat(IInterface* AObjet) {
  // The stream is read back while the formatter f is still alive, and QByteArray copies the bytes,
  // so the result depends on neither afterwards.
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  f->EcrireObjet(AObjet, TFSTout::Class());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

Ptr<IResultat> LireResultat(const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  // Encoding, flag and format class must match those of EcrireResultat, or the bytes would not be
  // read as they were written.
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  return Supports<IResultat>(f->LireObjetDerive(TFSTout::Class(), TResultat::Class()));
}

TEST(EvenementsSvcMaj, LesErreursFontLAllerRetourBinaireAvecLeurMessage) {
  // The expected messages for the Mime type and the installation end with a space that belongs to
  // the text; trimming it here would break the comparison.
  const struct {
    Ptr<IResultat> Erreur;
    const char* Message;
  } cas[] = {
      {Nouveau<TSvcMajErreurVersionInexistante>(QStringLiteral("13.1")), "La version 13.1 n'est pas disponible."},
      {Nouveau<TSvcMajErreurVersionEnCours>(QStringLiteral("13.1")),
       "La version 13.1 est déjà en cours de téléchargement."},
      {Nouveau<TSvcMajErreurConnecWinHttp>(12007), "Connexion internet impossible. Erreur http 12007."},
      {Nouveau<TSvcMajErreurPlaceDisqueInsuffisante>(12, QStringLiteral("/var")),
       "Le téléchargement a été annulé. La place disponible sur le lecteur /var est insuffisante (12 Mo restants)."},
      {Nouveau<TSvcMajErreurTypeMimeNonValide>(QStringLiteral("text/html"), QStringLiteral("<p>proxy</p>")),
       "Le Type Mime n'est pas valide : text/html "},
      {Nouveau<TSvcMajErreurFichierNonSigne>(QStringLiteral("0x800B0100")),
       "Le fichier reçu n'est pas correctement signe. Code Erreur : 0x800B0100"},
      {Nouveau<TSvcMajErreurInstallation>(QStringLiteral("KsServeur")),
       "Un processus en exécution empêche le lancement de l'installation. KsServeur "},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Message);
    EXPECT_EQ(c.Erreur->GetMessage(), QString::fromUtf8(c.Message));
    const QByteArray octets = EcrireResultat(c.Erreur.get());
    const Ptr<IResultat> lu = LireResultat(octets);
    ASSERT_TRUE(lu);
    EXPECT_TRUE(lu->EstErreur());
    EXPECT_EQ(lu->GetMessage(), QString::fromUtf8(c.Message));
    // Writing the result again covers fields the message leaves out, such as ContenuReponse.
    EXPECT_EQ(EcrireResultat(lu.get()), octets);
    // Cut short: the formatter's error.
    EXPECT_THROW(LireResultat(octets.left(octets.size() - 1)), Exception);
  }
  // The refused content is not in the message, so it is checked apart, through the interface and
  // after a round trip; its markup must come back unchanged.
  const Ptr<IErreurTypeMimeNonValide> mime = Supports<IErreurTypeMimeNonValide>(LireResultat(EcrireResultat(
      Nouveau<TSvcMajErreurTypeMimeNonValide>(QStringLiteral("text/html"), QStringLiteral("<p>proxy</p>")).get())));
  ASSERT_TRUE(mime);
  EXPECT_EQ(mime->GetContenuReponse(), "<p>proxy</p>");
}

}  // namespace
}  // namespace ks
