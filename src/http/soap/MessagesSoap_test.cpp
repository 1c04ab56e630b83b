/*
 * Checks the SOAP reader and writers against exact values and exact text, with the test services
 * registered anew for each test. Requests are built as text by EnveloppeEssai, read through the
 * fixture's Lire or Refus, then compared with typed values or with the expected French error
 * message. The answer tests start from a request read this way, put values straight into its slots
 * and write it, so no service has to run. FicheEssai and ChampsFicheEssai describe the same
 * record, one as a value and one as XML, and must change together. The last test takes the
 * client's side, with a call frame built by hand.
 */
#include "http/soap/MessagesSoap.h"

#include <gtest/gtest.h>

#include "http/soap/TypesSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace ks {
namespace {

using test::cEspacePortEssaiSoap;
using test::cEspacePortEssaiSoapBis;

// The start of an answer up to the open Body. It is compared byte for byte, so the CR LF after the
// XML declaration, the order of the namespace declarations and the single blanks all count. NS1 is
// not declared here: the answer element declares it itself.
constexpr char cDebutEnveloppeEssai[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<soapenv:Envelope "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:NS2=\"http://essai.kalostrennium.fr/frahtm/KSEssaiSoap.html\"><soapenv:Body "
    "soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";

// A request as clients write it: AContenu inside the operation element,
// AApres after it in the Body (multi-reference values).
QByteArray EnveloppeEssai(const char* AEspace, const char* AOperation, const QByteArray& AContenu,
                          const QByteArray& AApres = {}, const char* AEspaceEnveloppe = cEspaceEnveloppeSoap11) {
  // The prefixes (env, enc, op, t) differ on purpose from those the writer uses (soapenv,
  // SOAP-ENC, NS1, NS2), so a reader that went by prefix instead of namespace would fail. AContenu
  // and AApres are inserted as they are: the caller escapes its own text. AApres follows the
  // operation element, which must stay the first element of the Body.
  return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<env:Envelope xmlns:env=\"") + AEspaceEnveloppe +
         "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:t=\"" + test::cEspaceTypesSoapEssai +
         "\">\n <env:Header/>\n <env:Body>\n  <op:" + AOperation + " xmlns:op=\"" + AEspace + "\">" + AContenu +
         "</op:" + AOperation + ">" + AApres + "\n </env:Body>\n</env:Envelope>";
}

// One record with values at the edges of their types. Tests compare it whole with what was read,
// so a field changed here must also change in ChampsFicheEssai and in the expected answer text.
TFicheSoapEssai FicheEssai() {
  TFicheSoapEssai fiche;
  // Holds what XML must escape (<, &, the > of "]]>"), quotes that may stay as they are in text,
  // and characters outside ASCII.
  fiche.Nom = QStringLiteral("a<b & \"c\" é€ ]]>");
  fiche.Actif = true;
  fiche.Entier = INT32_MIN;
  // 4294967295 does not fit a signed 32-bit integer, so a conversion passing through int would
  // show here; 65535 does the same for a signed 16-bit one.
  fiche.Numero = UINT32_MAX;
  fiche.Petit = UINT16_MAX;
  // Milliseconds and an offset that is not a whole hour: the answer test expects this same text
  // back, -05:30 included, so the offset has to survive and not be turned into UTC.
  fiche.Naissance = LireXSDateTime(QStringLiteral("1999-12-31T23:59:59.124-05:30"));
  fiche.Modification = LireXSDateTime(QStringLiteral("2024-03-01T08:30:00Z"));
  fiche.Heure = LireXSTime(QStringLiteral("10:30:15"));
  // Four bytes make one full base64 group and a padded one: 00 01 02 gives "AAEC" and FF gives
  // "/w==".
  fiche.Photo = {0x00, 0x01, 0x02, 0xFF};
  fiche.Couleur = TypeCouleurSoapEssai::cseBleu;
  fiche.Adresse = {QStringLiteral("1 rue de l'École"), 7500};
  return fiche;
}

// The fields of FicheEssai, as a client writes them; AAdresse the address's accessor.
QByteArray ChampsFicheEssai(const QByteArray& AAdresse) {
  // The values of FicheEssai in other spellings than the writer's: 1 for true, blanks around the
  // int, character references (&#233; is é, &#x20AC; is €), a line break inside the base64, types
  // left out. Inconnu is no field of the record and must be passed over without an error.
  return "<Nom xsi:type=\"xsd:string\">a&lt;b &amp; &quot;c&quot; &#233;&#x20AC; ]]&gt;</Nom>"
         "<Actif>1</Actif><Entier xsi:type=\"xsd:int\"> -2147483648 </Entier><Numero>4294967295</Numero>"
         "<Petit xsi:type=\"xsd:string\">65535</Petit>"  // the declared type decides, not xsi:type
         "<Naissance>1999-12-31T23:59:59.124-05:30</Naissance><Modification>2024-03-01T08:30:00Z</Modification>"
         "<Heure>10:30:15</Heure><Photo>AAEC\n/w==</Photo><Couleur>cseBleu</Couleur>"
         "<Inconnu>passé</Inconnu>" + AAdresse;
}

// GoogleTest makes a new fixture object for each test, so neither the registry nor the call
// counter carries anything from one test to the next.
class MessagesSoap : public ::testing::Test {
 protected:
  void SetUp() override { test::EnregistrerServicesSoapEssai(Registre, &Appels); }

  // Reads with the default limits. A refusal is not caught here: the exception leaves the test
  // body and GoogleTest reports it as a failure.
  TRequeteSoap Lire(const QByteArray& AOctets, const QString& AAction = {}) {
    return LireRequeteSoap(Registre, AAction, AOctets);
  }
  template <class T>
  static const T& Parametre(const TRequeteSoap& ARequete, std::size_t k) {
    // The cast is unchecked: T must be exactly the C++ type of parameter k. k starts at 0 and
    // leaves out the result, so for Compter 0 is APas, 1 ATotal and 2 ADouble. The reference
    // points into the values ARequete owns and must not outlive it.
    return *static_cast<const T*>(ARequete.Valeurs->Parametre(k));
  }
  QString Refus(const QByteArray& AOctets, const QString& AAction = {}, const TLimitesSoap& ALimites = {}) {
    try {
      // The request read is dropped, as what counts is whether reading raises. Only ESoapErreur is
      // caught: another kind of exception fails the test.
      LireRequeteSoap(Registre, AAction, AOctets, ALimites);
    } catch (const ESoapErreur& e) {
      return e.Message();
    }
    // Returned when nothing was raised; it matches none of the expected messages, so a request
    // read by mistake fails its case.
    return QStringLiteral("(lu)");
  }

  // Declared before the registry, whose services receive its address in SetUp. Members are
  // destroyed in reverse order, so the counter is still there while the registry goes.
  test::TAppelsSoapEssai Appels;
  TRegistreSoap Registre{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
};

TEST_F(MessagesSoap, UnRecordSeLitEnLigneCommeParReferences) {
  // The É is a character reference here and plain UTF-8 in the multi-reference form below; both
  // must give the same text.
  const QByteArray adresse = "<Adresse><Rue>1 rue de l&apos;&#xC9;cole</Rue><CodePostal>7500</CodePostal></Adresse>";
  const TRequeteSoap enLigne =
      Lire(EnveloppeEssai(cEspacePortEssaiSoap, "Echo", "<AFiche xsi:type=\"t:TFicheSoapEssai\">" +
                                                            ChampsFicheEssai(adresse) + "</AFiche>"));
  EXPECT_EQ(enLigne.Operation->Nom, QStringLiteral("Echo"));
  EXPECT_EQ(Parametre<TFicheSoapEssai>(enLigne, 0), FicheEssai());

  // Multi-reference values, before and after their accessor, the record's
  // own fields referring further.
  const QByteArray references =
      "<t:TAdresseSoapEssai id=\"2\" enc:root=\"0\"><Rue>1 rue de l'École</Rue>"
      "<CodePostal href=\"#3\"/></t:TAdresseSoapEssai><t:TFicheSoapEssai id=\"1\">" +
      ChampsFicheEssai("<Adresse href=\"#2\"/>") + "</t:TFicheSoapEssai><n id=\"3\">7500</n>";
  // Three references in a row: AFiche leads to #1, its Adresse to #2, whose CodePostal leads to #3
  // and the text 7500. The targets stand in the order 2, 1, 3, so they have to be found by id and
  // not by position.
  const TRequeteSoap parReferences =
      Lire(EnveloppeEssai(cEspacePortEssaiSoap, "Echo", "<AFiche href=\"#1\"/>", references));
  EXPECT_EQ(Parametre<TFicheSoapEssai>(parReferences, 0), FicheEssai());

  // Fields absent keep their empty value; names match without regard to case; xsi:nil is empty.
  const TRequeteSoap partiel = Lire(EnveloppeEssai(
      cEspacePortEssaiSoap, "echo", "<afiche><NOM>x</NOM><Actif xsi:nil=\"true\">zz</Actif></afiche>"));
  // Starts from the empty record and sets the name alone. Actif must stay at its empty value
  // although its element contains "zz", which is no boolean: xsi:nil is looked at before the
  // content.
  TFicheSoapEssai attendue;
  attendue.Nom = QStringLiteral("x");
  EXPECT_EQ(Parametre<TFicheSoapEssai>(partiel, 0), attendue);
}

TEST_F(MessagesSoap, LesTableauxSeLisentAvecOuSansArrayTypeEtParReferences) {
  // The targets come in the order f3, f1 and the items in the order f1, inline, f3: the result
  // follows the items. The third item is called "autre" and still counts towards the three
  // announced.
  const TRequeteSoap fiches = Lire(EnveloppeEssai(
      cEspacePortEssaiSoap, "EchoFiches",
      "<AFiches xsi:type=\"enc:Array\" enc:arrayType=\"t:TFicheSoapEssai[3]\"><item href=\"#f1\"/>"
      "<item><Nom>deux</Nom></item><autre href=\"#f3\"/></AFiches>",
      "<multiRef id=\"f3\"><Nom>trois</Nom></multiRef><multiRef id=\"f1\"><Nom>un</Nom><Couleur>cseVert</Couleur>"
      "</multiRef>"));
  const auto& lues = Parametre<TArrayOfFicheSoapEssai>(fiches, 0);
  // ASSERT stops the test here if the count is wrong, since the lines below index the vector
  // without a check.
  ASSERT_EQ(lues.size(), 3u);
  EXPECT_EQ(lues[0].Nom, QStringLiteral("un"));
  EXPECT_EQ(lues[0].Couleur, TypeCouleurSoapEssai::cseVert);
  EXPECT_EQ(lues[1].Nom, QStringLiteral("deux"));
  EXPECT_EQ(lues[2].Nom, QStringLiteral("trois"));

  // The parameters come in the opposite order to their declaration, yet ATextes is still parameter
  // 0: the name decides the slot. The empty element and the nil one both give an empty text and
  // keep their place, so the list has three entries, not one.
  const TRequeteSoap textes = Lire(EnveloppeEssai(
      cEspacePortEssaiSoap, "Joindre",
      "<ASeparateur>, </ASeparateur><ATextes><item>a&amp;b</item><string/><item xsi:nil=\"1\"/></ATextes>"));
  EXPECT_EQ(Parametre<TListeTextesSoapEssai>(textes, 0),
            (TListeTextesSoapEssai{QStringLiteral("a&b"), QString(), QString()}));
  // The blank after the comma is part of the value: texts are not trimmed, unlike the int
  // surrounded by blanks in ChampsFicheEssai.
  EXPECT_EQ(Parametre<QString>(textes, 1), QStringLiteral(", "));

  // An announced count of 0 agrees with an element without children. ASeparateur is required, and
  // an empty element is enough to supply it.
  const TRequeteSoap vide =
      Lire(EnveloppeEssai(cEspacePortEssaiSoap, "Joindre", "<ATextes enc:arrayType=\"xsd:string[0]\"/><ASeparateur/>"));
  EXPECT_TRUE(Parametre<TListeTextesSoapEssai>(vide, 0).empty());
}

TEST_F(MessagesSoap, LeServiceSeTrouveParLActionSinonParLEspaceDuCorps) {
  struct TCas {
    const char* Action;
    const char* Espace;
    const char* Port;
  };
  // Both services have an operation Etat, so the port is what tells which one was found. Where the
  // action and the namespace disagree, a known action wins (the first three rows, with or without
  // its "#Etat"). An empty, quoted empty or unknown action leaves the choice to the namespace.
  const TCas cas[] = {
      {"urn:KSSvcEssai-PortEssaiSoapBis#Etat", "urn:autre", "PortEssaiSoapBis"},
      {"\"urn:KSSvcEssai-PortEssaiSoapBis#Etat\"", cEspacePortEssaiSoap, "PortEssaiSoapBis"},  // zeep's quotes
      {" \"urn:KSSvcEssai-PortEssaiSoapBis\" ", cEspacePortEssaiSoap, "PortEssaiSoapBis"},
      {"", cEspacePortEssaiSoapBis, "PortEssaiSoapBis"},
      {"\"\"", cEspacePortEssaiSoap, "PortEssaiSoap"},
      {"urn:inconnue#Etat", cEspacePortEssaiSoap, "PortEssaiSoap"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Action);
    const TRequeteSoap requete = Lire(EnveloppeEssai(c.Espace, "Etat", "<ACouleur>cseBleu</ACouleur>"),
                                      QString::fromLatin1(c.Action));
    EXPECT_EQ(requete.Port->NomPort, QString::fromLatin1(c.Port));
    EXPECT_EQ(requete.Operation->Nom, QStringLiteral("Etat"));
  }
  // The SOAP 1.2 envelope reads the same.
  const TRequeteSoap soap12 =
      Lire(EnveloppeEssai(cEspacePortEssaiSoapBis, "Etat", "<ACouleur>cseVert</ACouleur>", {}, cEspaceEnveloppeSoap12));
  EXPECT_EQ(Parametre<TypeCouleurSoapEssai>(soap12, 0), TypeCouleurSoapEssai::cseVert);
}

TEST_F(MessagesSoap, UneRequeteIncorrecteEstRefuseeEnDisantPourquoi) {
  // Message is a part of the expected text, looked for with contains: a row giving just "pour
  // APas" says nothing of the rest of the message.
  struct TCas {
    QByteArray Octets;
    const char* Message;
  };
  const auto e = [](const char* AOperation, const QByteArray& AContenu, const QByteArray& AApres = {}) {
    return EnveloppeEssai(cEspacePortEssaiSoap, AOperation, AContenu, AApres);
  };
  // Gives 71 opening tags which, inside Envelope, Body and the operation, reach level 74 where 64
  // are allowed. The limit is therefore passed on the way down, before the end tags of these
  // elements are met.
  QByteArray profond = "<a>";
  for (int i = 0; i < 70; ++i) profond = "<a>" + profond + "</a>";
  // Numbers are chosen just outside their type or to show a truncation: 2147483648 is one above
  // the largest int, and 1099511627776 (2^40) would become 0 if cut to 16 bits. A DOCTYPE is
  // refused even when the request does not use its entities. The last row is a loop, #1 to #2 to
  // #1, ended by the limit of 32 references. Paths name each step, with the index of array items,
  // as in AFiches[0].Adresse.CodePostal.
  const TCas cas[] = {
      {"", "Message SOAP vide"},
      {"<?xml version=\"1.0\"?>", "Message SOAP illisible"},
      {"<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body>",
       "Message SOAP illisible"},
      {"<!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" + e("Etats", "&b;"),
       "DOCTYPE"},
      {"<!DOCTYPE e SYSTEM \"file:///etc/passwd\">" + e("Etats", "<ANombre>1</ANombre>"), "DOCTYPE"},
      {e("Etats", "<ANombre>&xxe;</ANombre>"), "Message SOAP illisible"},
      {e("Etats", profond), "plus de 64 niveaux"},
      {"<Envelope><Body/></Envelope>", "n'est pas une enveloppe SOAP (élément Envelope)"},
      {"<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", "sans corps"},
      {"<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body> </env:Body></env:Envelope>",
       "Corps SOAP sans appel"},
      {EnveloppeEssai("urn:rien", "Etats", "<ANombre>1</ANombre>"),
       "Aucun service SOAP pour l'action \"\" ni pour l'espace de noms \"urn:rien\""},
      {e("Rien", ""), "Opération Rien inconnue du service PortEssaiSoap"},
      {e("Reserve", ""), "Opération Reserve inconnue"},  // declared without signature: not published
      {e("Compter", "<ATotal>1</ATotal>"), "Paramètre APas manquant pour l'opération Compter"},
      {e("Etats", "<ANombre>abc</ANombre>"), "Valeur \"abc\" incorrecte pour ANombre (xsd:int attendu)"},
      {e("Etats", "<ANombre>2147483648</ANombre>"), "pour ANombre (xsd:int attendu)"},
      {e("Etats", "<ANombre>1.5</ANombre>"), "pour ANombre"},
      {e("Compter", "<APas>1099511627776</APas><ATotal>0</ATotal>"),
       "Valeur \"1099511627776\" incorrecte pour APas (xsd:unsignedShort attendu)"},
      {e("Compter", "<APas>1</APas><ATotal>-1</ATotal>"), "pour ATotal (xsd:unsignedInt attendu)"},
      {e("Compter", "<APas>99999999999999999999999</APas><ATotal>0</ATotal>"), "pour APas"},
      {e("Joindre", "<ATextes enc:arrayType=\"xsd:string[1000000000]\"><item>a</item></ATextes><ASeparateur/>"),
       "ATextes : le tableau annonce 1000000000 éléments et en contient 1"},
      {e("Joindre", "<ATextes enc:arrayType=\"xsd:string\"/><ASeparateur/>"), "type de tableau \"xsd:string\""},
      {e("Joindre", "<ATextes enc:arrayType=\"xsd:string[-1]\"/><ASeparateur/>"), "type de tableau"},
      {e("Echo", "<AFiche><Couleur>cseNoir</Couleur></AFiche>"),
       "Valeur \"cseNoir\" incorrecte pour AFiche.Couleur (TypeCouleurSoapEssai attendu)"},
      {e("Echo", "<AFiche><Actif>oui</Actif></AFiche>"), "pour AFiche.Actif (xsd:boolean attendu)"},
      {e("Echo", "<AFiche><Photo>@@@</Photo></AFiche>"), "pour AFiche.Photo (xsd:base64Binary attendu)"},
      {e("Echo", "<AFiche><Naissance>2024-02-30T00:00:00</Naissance></AFiche>"), "pour AFiche.Naissance"},
      {e("Echo", "<AFiche><Heure>25:00:00</Heure></AFiche>"), "pour AFiche.Heure (xsd:time attendu)"},
      {e("EchoFiches", "<AFiches><item><Adresse><CodePostal>x</CodePostal></Adresse></item></AFiches>"),
       "pour AFiches[0].Adresse.CodePostal"},
      {e("Etats", "<ANombre href=\"#rien\"/>"), "ANombre : la référence \"#rien\" ne désigne aucun élément"},
      {e("Etats", "<ANombre href=\"#1\"/>", "<a id=\"1\" href=\"#2\"/><b id=\"2\" href=\"#1\"/>"),
       "ANombre : plus de 32 références imbriquées"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Octets.toStdString());
    // The second call to Refus runs only when the check fails, to print the message actually
    // received.
    EXPECT_TRUE(Refus(c.Octets).contains(QString::fromUtf8(c.Message))) << Refus(c.Octets).toStdString();
  }
  // Checked once after the loop, so it covers all the cases together: none of the refused requests
  // led to a call.
  EXPECT_EQ(Appels.Appels, 0);
}

TEST_F(MessagesSoap, LesLimitesDeTailleEtDeNoeudsSontTenues) {
  TLimitesSoap limites;
  limites.TailleMax = 4096;
  limites.NombreMaxNoeuds = 200;
  QByteArray items;
  for (int i = 0; i < 150; ++i) items += "<i>a</i>";  // 300 nodes: elements and their texts
  const QByteArray nombreux = EnveloppeEssai(cEspacePortEssaiSoap, "Joindre", "<ATextes>" + items + "</ATextes>");
  // The message must stay under the size limit, otherwise that limit would answer first and the
  // node count would go untested. The 150 items take 8 bytes each, 1200 in all.
  ASSERT_LT(nombreux.size(), limites.TailleMax);
  EXPECT_TRUE(Refus(nombreux, {}, limites).contains(QStringLiteral("plus de 200 noeuds")));
  const QByteArray grand =
      EnveloppeEssai(cEspacePortEssaiSoap, "Joindre", "<ASeparateur>" + QByteArray(5000, 'x') + "</ASeparateur>");
  // 5000 characters in a single text pass the 4096 bytes with very few nodes, so here the size
  // limit is the one that answers.
  EXPECT_TRUE(Refus(grand, {}, limites).contains(QStringLiteral("trop grand")));
  // References count against the nodes: one record read for many items.
  QByteArray repetes;
  // Each reference reads the record again: eleven fields and the two of the address make 13
  // values, and 20 times 13 is 260, above 200. The document itself stays under 200 nodes, hence
  // the other wording, "valeurs" instead of "noeuds".
  for (int i = 0; i < 20; ++i) repetes += "<i href=\"#f\"/>";
  const QByteArray references =
      EnveloppeEssai(cEspacePortEssaiSoap, "EchoFiches", "<AFiches>" + repetes + "</AFiches>",
                     "<f id=\"f\">" + ChampsFicheEssai("<Adresse><Rue>r</Rue><CodePostal>1</CodePostal></Adresse>") + "</f>");
  EXPECT_TRUE(Refus(references, {}, limites).contains(QStringLiteral("plus de 200 valeurs"))) << Refus(references, {}, limites).toStdString();
}

TEST_F(MessagesSoap, UnDocumentAuxEspacesDeNomsNombreuxSeLitEnEntier) {
  // As many namespaces as elements, each kept once and found again.
  QByteArray items;
  // The modulo gives 10000 distinct namespaces, each used by two items: i and i + 10000.
  for (int i = 0; i < 20000; ++i) items += "<i xmlns=\"urn:n" + QByteArray::number(i % 10000) + "\">a</i>";
  const QByteArray message = EnveloppeEssai(cEspacePortEssaiSoap, "Joindre", "<ATextes>" + items + "</ATextes><ASeparateur/>");
  const TDocumentSoap document = TDocumentSoap::Lire(message);
  int32_t premier = TDocumentSoap::cAucun;
  // Finds the first item by its name, so the tests below do not depend on how many elements the
  // envelope puts before it. They do need elements numbered in document order: item i is then
  // premier + i.
  for (int32_t e = 0; e < document.NombreElements() && premier == TDocumentSoap::cAucun; ++e)
    if (document.Element(e).Local == "i") premier = e;
  ASSERT_NE(premier, TDocumentSoap::cAucun);
  EXPECT_EQ(document.EspaceDe(document.Element(premier + 9999).Espace), "urn:n9999");
  // Items 10001 and 1 both use urn:n1 and must share one namespace index; the next line makes sure
  // that two different namespaces do not.
  EXPECT_EQ(document.Element(premier + 10001).Espace, document.Element(premier + 1).Espace);
  EXPECT_NE(document.Element(premier + 2).Espace, document.Element(premier + 1).Espace);
  EXPECT_EQ(Parametre<TListeTextesSoapEssai>(Lire(message), 0).size(), 20000u);
}

TEST_F(MessagesSoap, LaReponseSEcritEnReferencesSousSoap11EtEnLigneSousSoap12) {
  const QByteArray compter = EnveloppeEssai(cEspacePortEssaiSoap, "Compter", "<APas>5</APas><ATotal>99</ATotal>");
  // The values written below stand in for a call: the result true, ATotal 104 and ADouble -10.
  // APas, an in parameter, must not come back in the answer, and ATotal must show 104 and not the
  // 99 of the request.
  TRequeteSoap requete = Lire(compter);
  *static_cast<bool*>(requete.Valeurs->Resultat()) = true;
  *static_cast<uint32_t*>(requete.Valeurs->Parametre(1)) = 104;
  *static_cast<int32_t*>(requete.Valeurs->Parametre(2)) = -10;
  EXPECT_EQ(EcrireReponseSoap(Registre, requete, cOptionsSoap11),
            QByteArray(cDebutEnveloppeEssai) +
                "<NS1:CompterResponse xmlns:NS1=\"urn:KSSvcEssai-PortEssaiSoap\"><return xsi:type=\"xsd:boolean\">true"
                "</return><ATotal xsi:type=\"xsd:unsignedInt\">104</ATotal><ADouble xsi:type=\"xsd:int\">-10</ADouble>"
                "</NS1:CompterResponse></soapenv:Body></soapenv:Envelope>");

  // The empty array just gives a valid request of EchoFiches; the records to write go into its
  // result slot.
  TRequeteSoap echo = Lire(EnveloppeEssai(cEspacePortEssaiSoap, "EchoFiches", "<AFiches/>"));
  auto& fiches = *static_cast<TArrayOfFicheSoapEssai*>(echo.Valeurs->Resultat());
  // A full record and an empty one. Under SOAP 1.1 the ids follow the order of meeting: both
  // records get 1 and 2 while the array is written, and their addresses get 3 and 4 later, when
  // the records themselves are written.
  fiches = {FicheEssai(), TFicheSoapEssai()};
  // The writer's own spelling of the values ChampsFicheEssai gives: true and not 1, quotes left as
  // they are, é and € in UTF-8, and the type on each field.
  const QByteArray champs =
      "<Nom xsi:type=\"xsd:string\">a&lt;b &amp; \"c\" é€ ]]&gt;</Nom><Actif xsi:type=\"xsd:boolean\">true</Actif>"
      "<Entier xsi:type=\"xsd:int\">-2147483648</Entier><Numero xsi:type=\"xsd:unsignedInt\">4294967295</Numero>"
      "<Petit xsi:type=\"xsd:unsignedShort\">65535</Petit>"
      "<Naissance xsi:type=\"xsd:dateTime\">1999-12-31T23:59:59.124-05:30</Naissance>"
      "<Modification xsi:type=\"xsd:dateTime\">2024-03-01T08:30:00Z</Modification>"
      "<Heure xsi:type=\"xsd:time\">10:30:15</Heure><Photo xsi:type=\"xsd:base64Binary\">AAEC/w==</Photo>"
      "<Couleur xsi:type=\"NS2:TypeCouleurSoapEssai\">cseBleu</Couleur>";
  // An empty record is written in full, no field being left out: empty dates appear as
  // 1899-12-30T00:00:00 without an offset, and the empty enumeration value as cseRouge.
  const QByteArray vides =
      "<Nom xsi:type=\"xsd:string\"></Nom><Actif xsi:type=\"xsd:boolean\">false</Actif>"
      "<Entier xsi:type=\"xsd:int\">0</Entier><Numero xsi:type=\"xsd:unsignedInt\">0</Numero>"
      "<Petit xsi:type=\"xsd:unsignedShort\">0</Petit>"
      "<Naissance xsi:type=\"xsd:dateTime\">1899-12-30T00:00:00</Naissance>"
      "<Modification xsi:type=\"xsd:dateTime\">1899-12-30T00:00:00</Modification>"
      "<Heure xsi:type=\"xsd:time\">00:00:00</Heure><Photo xsi:type=\"xsd:base64Binary\"></Photo>"
      "<Couleur xsi:type=\"NS2:TypeCouleurSoapEssai\">cseRouge</Couleur>";
  // SOAP 1.1: each record a multi-reference value after the answer, in the order met.
  EXPECT_EQ(EcrireReponseSoap(Registre, echo, cOptionsSoap11),
            QByteArray(cDebutEnveloppeEssai) +
                "<NS1:EchoFichesResponse xmlns:NS1=\"urn:KSSvcEssai-PortEssaiSoap\"><return "
                "xsi:type=\"NS2:TArrayOfFicheSoapEssai\" SOAP-ENC:arrayType=\"NS2:TFicheSoapEssai[2]\"><item "
                "href=\"#1\"/><item href=\"#2\"/></return></NS1:EchoFichesResponse>"
                "<NS2:TFicheSoapEssai id=\"1\" xsi:type=\"NS2:TFicheSoapEssai\">" + champs +
                "<Adresse href=\"#3\"/></NS2:TFicheSoapEssai><NS2:TFicheSoapEssai id=\"2\" "
                "xsi:type=\"NS2:TFicheSoapEssai\">" + vides +
                "<Adresse href=\"#4\"/></NS2:TFicheSoapEssai><NS2:TAdresseSoapEssai id=\"3\" "
                "xsi:type=\"NS2:TAdresseSoapEssai\"><Rue xsi:type=\"xsd:string\">1 rue de l'École</Rue><CodePostal "
                "xsi:type=\"xsd:unsignedShort\">7500</CodePostal></NS2:TAdresseSoapEssai><NS2:TAdresseSoapEssai id=\"4\" "
                "xsi:type=\"NS2:TAdresseSoapEssai\"><Rue xsi:type=\"xsd:string\"></Rue><CodePostal "
                "xsi:type=\"xsd:unsignedShort\">0</CodePostal></NS2:TAdresseSoapEssai></soapenv:Body></soapenv:Envelope>");
  // SOAP 1.2: inline, arrays without their arrayType, fields in the types namespace.
  const QByteArray inline12 = EcrireReponseSoap(Registre, echo, cOptionsSoap12);
  EXPECT_FALSE(inline12.contains("href")) << inline12.toStdString();
  EXPECT_FALSE(inline12.contains("arrayType"));
  // The return element must have no attribute at all here, and the fields take the NS2 prefix they
  // do not have in the SOAP 1.1 form.
  EXPECT_TRUE(inline12.contains("<return><item xsi:type=\"NS2:TFicheSoapEssai\"><NS2:Nom xsi:type=\"xsd:string\">a&lt;b"))
      << inline12.toStdString();
  EXPECT_TRUE(inline12.contains("<NS2:Adresse xsi:type=\"NS2:TAdresseSoapEssai\"><NS2:Rue"));

  // What was written reads back as the same values, both forms.
  for (const TOptionsSoap options : {cOptionsSoap11, cOptionsSoap12}) {
    QByteArray reponse = EcrireReponseSoap(Registre, echo, options);
    // Turns the answer into a request of the same operation by renaming its elements. "<return" is
    // replaced without its ">", because the SOAP 1.1 form has attributes after the name.
    reponse.replace("EchoFichesResponse", "EchoFiches").replace("<return", "<AFiches").replace("</return>", "</AFiches>");
    const TRequeteSoap relue = Lire(reponse);
    // Compares with the result slot of echo, which writing the answer has to leave unchanged.
    EXPECT_EQ(Parametre<TArrayOfFicheSoapEssai>(relue, 0), fiches);
  }
}

TEST_F(MessagesSoap, UnTexteQueXmlNePeutPorterEstRefuseALEcriture) {
  // Version takes no parameter and returns a text, which makes it the shortest way to send a
  // chosen text through the writer. In the literal below, the z ends the \x01 escape; a letter
  // from a to f would be taken into it.
  TRequeteSoap requete = Lire(EnveloppeEssai(cEspacePortEssaiSoapBis, "Version", ""));
  *static_cast<QString*>(requete.Valeurs->Resultat()) = QStringLiteral("a\x01z");
  try {
    EcrireReponseSoap(Registre, requete, cOptionsSoap11);
    // Reached when nothing was raised; without it the test would pass although the text was
    // written.
    ADD_FAILURE() << "écrit";
  } catch (const ESoapErreur& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Caractère interdit en XML (U+0001) dans la réponse SOAP"));
  }
  // Tabs, line ends and carriage returns go through (the last as a reference).
  *static_cast<QString*>(requete.Valeurs->Resultat()) = QStringLiteral("a\tb\r\nc");
  // An XML parser turns CR LF into LF when it reads, so a plain CR would be lost; as &#13; it
  // reaches the reader.
  EXPECT_TRUE(EcrireReponseSoap(Registre, requete, cOptionsSoap11).contains(">a\tb&#13;\nc</return>"));
}

// Unlike an answer, a fault does not raise for a character XML cannot hold: U+0001 becomes U+FFFD,
// the bytes EF BF BD in the last check, so the caller still gets an envelope with the message.
TEST_F(MessagesSoap, LEnveloppeDeFauteEstCelleDuTraitementEtPorteLesProprietesDUneFaute) {
  // Without a fault object there is no detail element. The blank before the first ">" and the
  // absence of a line end after the last tag are part of the expected bytes.
  EXPECT_EQ(EcrireFauteSoap(QStringLiteral("a<b & c>")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" >\r\n"
            "  <soapenv:Body>\r\n"
            "    <soapenv:Fault>\r\n"
            "      <faultcode>soapenv:Server</faultcode>\r\n"
            "      <faultstring>a&lt;b &amp; c&gt;</faultstring>\r\n"
            "    </soapenv:Fault>\r\n"
            "  </soapenv:Body>\r\n"
            "</soapenv:Envelope>");
  REEssaiAvecDate faute(QStringLiteral("déjà là"));
  faute.Proprietes.DateFichier = test::DateFauteSoapEssai();
  // The envelope declares soapenv alone, so the detail's element declares the other prefixes it
  // uses, and its name and xsi:type both come from the fault's class.
  EXPECT_EQ(EcrireFauteSoap(faute.Message(), &Registre, &faute),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" >\r\n"
            "  <soapenv:Body>\r\n"
            "    <soapenv:Fault>\r\n"
            "      <faultcode>soapenv:Server</faultcode>\r\n"
            "      <faultstring>déjà là</faultstring>\r\n"
            "      <detail>\r\n"
            "        <NS2:REEssaiAvecDate xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
            "xmlns:NS2=\"http://essai.kalostrennium.fr/frahtm/KSEssaiSoap.html\" xsi:type=\"NS2:REEssaiAvecDate\">"
            "<DateFichier xsi:type=\"xsd:dateTime\">2024-01-15T08:30:00+01:00</DateFichier></NS2:REEssaiAvecDate>\r\n"
            "      </detail>\r\n"
            "    </soapenv:Fault>\r\n"
            "  </soapenv:Body>\r\n"
            "</soapenv:Envelope>");
  // A control character in a message cannot spoil the envelope.
  EXPECT_TRUE(EcrireFauteSoap(QStringLiteral("a\x01z")).contains("<faultstring>a\xEF\xBF\xBDz</faultstring>"));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The client side: an answer to Compter (a function with a var and an out
// parameter) as servers write it, and what is refused, leaving the caller's
// values as they were.
TEST_F(MessagesSoap, LaReponseDUnAppelSeLitDansLesValeursDeLAppelant) {
  // Takes the first registered port and uses its Compter without a null check: the services'
  // registration order matters here.
  const TPortSoap& port = *Registre.Ports().front();
  const TOperationSoap& compter = *port.Operation("Compter");
  bool resultat = false;
  uint16_t pas = 5;
  uint32_t total = 99;
  // -1 is a value none of the answers carries, so finding it afterwards shows that the out
  // parameter was not written.
  int32_t double_ = -1;
  // The frame holds addresses without types, so each variable must have the exact type of its
  // slot: result, interface, then APas, ATotal and ADouble. The interface slot may stay null, as
  // writing a request and reading an answer concern the other slots.
  void* trame[] = {&resultat, nullptr, &pas, &total, &double_};

  const QByteArray requete = EcrireRequeteSoap(Registre, port, compter, trame, cOptionsSoap11);
  const TRequeteSoap lue = Lire(requete);
  // Compares addresses: the request must lead back to the very operation object of the registry,
  // not to one that looks like it.
  EXPECT_EQ(lue.Operation, &compter);
  EXPECT_EQ(Parametre<uint16_t>(lue, 0), 5);
  EXPECT_EQ(Parametre<uint32_t>(lue, 1), 99u);

  struct TCas {
    const char* Nom;
    QByteArray Reponse;
    // The full message this time, not a part of it. In rows that give one, the three values after
    // it are the ones set before the call.
    const char* Refus;  // nullptr: read
    bool Resultat;
    uint32_t Total;
    int32_t Double;
  };
  // In the second row the result is found although it is called Resultat, since ATotal is
  // recognised by name (7, by reference); the absent ADouble keeps -1. The fault rows swap the
  // empty operation element for a Fault by its exact text, so a change in how EnveloppeEssai
  // writes that element must be repeated there. In the row with ADouble "x", the valid result and
  // ATotal come first and still must not reach the caller.
  const TCas cas[] = {
      {"typée", EnveloppeEssai(cEspacePortEssaiSoap, "CompterResponse",
                               "<return xsi:type=\"xsd:boolean\">true</return><ATotal>104</ATotal><ADouble>10</ADouble>"),
       nullptr, true, 104, 10},
      {"résultat d'un autre nom, références, sans out",
       EnveloppeEssai(cEspacePortEssaiSoap, "CompterResponse", "<atotal href=\"#1\"/><Resultat>1</Resultat>",
                      "<v id=\"1\">7</v>"),
       nullptr, true, 7, -1},
      {"faute 1.1",
       EnveloppeEssai(cEspacePortEssaiSoap, "x", "").replace("<op:x xmlns:op=\"urn:KSSvcEssai-PortEssaiSoap\"></op:x>",
                                                             "<env:Fault><faultcode>env:Server</faultcode><faultstring>"
                                                             "Refusé &lt;ici&gt;</faultstring></env:Fault>"),
       "Refusé <ici>", false, 99, -1},
      {"faute 1.2",
       EnveloppeEssai(cEspacePortEssaiSoap, "x", "", {}, cEspaceEnveloppeSoap12)
           .replace("<op:x xmlns:op=\"urn:KSSvcEssai-PortEssaiSoap\"></op:x>",
                    "<env:Fault><env:Code><env:Value>env:Receiver</env:Value></env:Code><env:Reason><env:Text "
                    "xml:lang=\"fr\">Non</env:Text></env:Reason></env:Fault>"),
       "Non", false, 99, -1},
      {"faute sans texte",
       EnveloppeEssai(cEspacePortEssaiSoap, "x", "").replace("<op:x xmlns:op=\"urn:KSSvcEssai-PortEssaiSoap\"></op:x>",
                                                             "<env:Fault><faultcode>env:Client</faultcode></env:Fault>"),
       "Faute SOAP sans message (env:Client)", false, 99, -1},
      {"valeur incorrecte après une bonne",
       EnveloppeEssai(cEspacePortEssaiSoap, "CompterResponse", "<return>true</return><ATotal>1</ATotal><ADouble>x</ADouble>"),
       "Valeur \"x\" incorrecte pour ADouble (xsd:int attendu)", false, 99, -1},
      {"sans résultat", EnveloppeEssai(cEspacePortEssaiSoap, "CompterResponse", "<ATotal>1</ATotal>"),
       "Réponse SOAP sans résultat pour l'opération Compter", false, 99, -1},
      {"corps vide", EnveloppeEssai(cEspacePortEssaiSoap, "x", "").replace("<op:x xmlns:op=\"urn:KSSvcEssai-PortEssaiSoap\"></op:x>", ""),
       "Corps SOAP sans appel", false, 99, -1},
      {"pas une enveloppe", "<html><body>Erreur</body></html>", "Le message n'est pas une enveloppe SOAP (élément html)",
       false, 99, -1},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // The variables are reset, not the frame, which keeps pointing at them. Without this, values
    // from one row would pass for those of the next.
    resultat = false;
    total = 99;
    double_ = -1;
    QString refus;
    try {
      LireReponseSoap(Registre, compter, c.Reponse, trame);
    } catch (const Exception& e) {
      // Caught as the common base class, since a SOAP fault and an unreadable answer raise
      // different exceptions; the message tells them apart.
      refus = e.Message();
    }
    EXPECT_EQ(refus, c.Refus ? QString::fromUtf8(c.Refus) : QString());
    EXPECT_EQ(resultat, c.Resultat);
    EXPECT_EQ(total, c.Total);
    EXPECT_EQ(double_, c.Double);
  }
}

}  // namespace
}  // namespace ks
