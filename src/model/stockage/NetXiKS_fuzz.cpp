// Fuzz target of the planning's stored tables: any bytes read as a table's
// stored block, the first byte choosing the descriptor:
//  - even: a descriptor whose stored record holds references (lenient and
//    required), a short string, a week set, a set and dynamic arrays;
//  - odd: a table of the list below (the first byte's other bits, then the
//    second byte's high bit for the tables past the 128th) of a base whose
//    data version (the second byte's other bits) picks the older or the
//    current layout; the tables of older files only are read, no more.
// What a read keeps writes back (in the current layout) to bytes that a
// fresh base reads and writes again the same. Later table descriptors add
// their registered names to the list.
#include <iterator>
#include <tuple>

#include "core/serialisation/ChainesCourtes.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_AbsenceEleve.h"
#include "model/stockage/NetTableKS_AnnulationCours.h"
#include "model/stockage/NetTableKS_Civilite.h"
#include "model/stockage/NetTableKS_CopieUtilisateur.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/NetTableKS_DemandeReservation.h"
#include "model/stockage/NetTableKS_Eleve.h"
#include "model/stockage/NetTableKS_ListesReference.h"
#include "model/stockage/NetTableKS_ModeleCours.h"
#include "model/stockage/NetTableKS_Personnel.h"
#include "model/stockage/NetTableKS_PublicationSurInternet.h"
#include "model/stockage/NetTableKS_Responsable.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/testing/StockageEssai.h"

namespace {

using namespace ks;

struct TypeNetCiviliteFuzz {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentPays = 0;  // lenient
  uint32_t IdentLieu = 0;  // required
  TypeChaineCourte8 Court;
  TypeDomaine Semaines;
  TSet<uint8_t, 0, 23> Heures;
  std::vector<int32_t> Entiers;
  std::vector<QString> Textes;
};
KS_TYPE_RECORD(TypeNetCiviliteFuzz, Ident, Nom, IdentPays, IdentLieu, Court, Semaines, Heures, Entiers, Textes)

using TNetXiKSTypeCiviliteFuzz = TNetXiKSType<TypeCivilite, TypeNetCiviliteFuzz>;

class TNetCiviliteFuzz : public TNetXiKSTypeCiviliteFuzz {
  KS_CLASSE(TNetCiviliteFuzz, TNetXiKSTypeCiviliteFuzz)
 public:
  using TNetXiKSTypeCiviliteFuzz::TNetXiKSTypeCiviliteFuzz;
  void ConvertirLecture(const TypeNetCiviliteFuzz& AEnregistrement, TypeCivilite& ARecord,
                        Ptr<IResultat>& AErreur) override {
    ARecord.Ident = AEnregistrement.Ident;
    ARecord.Nom = AEnregistrement.Nom;
    IdentEnNumero(BaseXiKS()->XiPays(), AEnregistrement.IdentPays, TypeRegleReference::RR_Tolerante, AErreur, Table());
    IdentEnNumero(BaseXiKS()->XiLieu(), AEnregistrement.IdentLieu, TypeRegleReference::RR_Obligatoire, AErreur, Table());
    // The other fields are read and checked, not kept: the row holds a name only.
    try {
      (void)QString(AEnregistrement.Court);
    } catch (const Exception& e) {
      AErreur = Nouveau<TErreur>(e.Message());
    }
  }
  void ConvertirEcriture(const TypeCivilite& ARecord, uint32_t, bool, TypeNetCiviliteFuzz& AEnregistrement,
                         Ptr<IResultat>&) override {
    AEnregistrement.Ident = ARecord.Ident;
    AEnregistrement.Nom = ARecord.Nom;
  }
};

bool LireBlocFuzz(TNetXi* ADescripteur, const QByteArray& AOctets) {
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(AOctets);
  try {
    ADescripteur->Deserialiser(banc.formateur, TFSTout::Class());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

QByteArray EcrireBlocFuzz(TNetXi* ADescripteur) {
  test::Banc<TBinaryFormatter> banc;
  ADescripteur->Serialiser(banc.formateur, TFSTout::Class());
  return QByteArray(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
}

// The rich descriptor over a stand's civilities.
TNetXi* DescripteurFuzz(essai::TStandStockage& AStand) {
  const TLigneTableKS ligne{0, "Fuzz", "FUZZ", {}, {}, {}};
  return InstancierTableKS(AStand.NetBase.get(), ligne, {}, &FabriqueNetXiKS<TNetCiviliteFuzz>, &TXiCivilite::Class());
}

// The stored tables read by the target, by registered name.
constexpr const char* cTablesStockeesFuzz[] = {
    "CIVILITE", "ACTIVITEENTREPRISE", "ASSURANCE", "FONCTIONDANSENTREPRISE", "FIM", "GENREETABLISSEMENT", "LPA",
    "MODALITEADMISSION", "MODIFICATIONTRADUCTION", "MOTIFANNULATION", "MOTIFCOTISATION", "MUTUELLE", "PAYS", "PON",
    "PROVINCE", "SIT", "MOTIFABSENCE", "URL", "LIBELLECLASSE", "LIBELLESALLE", "PHO", "RESSOURCE",
    "RESSOURCECURSUS", "RESSOURCEHISTORIQUE", "PARTITION", "RELATIONRESSOURCEPARTITION", "LIENSPARTIE",
    "CALENDRIER", "PERIODE", "JOURFERIE", "DISPONIBILITERESSOURCE", "PROTECTIONRESSOURCE", "FAMILLE", "SOUSFAMILLE",
    "RELATIONFAMILLE", "RELATIONRESSOURCES", "SITE", "TRAJETSITE", "LIEU", "PANNEAULUMINEUX",
    "INFOAFFICHEEPANNEAULUMINEUX", "PANNEAULUMINEUXRESSOURCE", "STATUTPROFESSEUR", "QUOTITEPROF",
    "AUTORISATIONPROFESSEUR", "COUTHORAIRE", "RELATIONCOUTPROFESSEUR", "RELATIONLOGISTICIENSALLE", "RELPROFDIPLOME",
    // weightings, subjects, curricula, programmes, external files and attached documents
    "PONDERATION", "MATIERE", "RELATIONMATIERE", "RELATIONRESSOURCEMATIERE", "CURSUS", "MODULE",
    "RELATIONCURSUSMODULE", "MATIERECURSUS", "LIBELLEMATIERECURSUS", "APPORTCURSUS", "PERSONNALISATIONCURSUS", "PRO",
    "CTN", "RELATIONPROGRAMMERESSOURCE", "RELATIONCOORDINATEURPROMOTION", "RELATIONURLPROGRAMMECONTENU",
    "FICHIEREXTERNE", "DOJ", "RDJ",
    // The courses and their tables.
    "COURS", "MEMOCOURS", "RELATIONCOURS", "RELATIONPARENTECOURS", "REGROUPEMENTCOURS", "RELATIONCOURSCURSUS",
    "DISPONIBILITECOURS", "PROTECTIONCOURS",
    "PUBLICATIONSURINTERNET",
    // Grading: services, modules and kinds, calendars and periods, assessments, marks and decisions.
    "GENRENOTATION", "SERVICENOTATION", "RELATIONSERVICENOTATION", "RELATIONSERVICENOTATIONGENRENOTATION",
    "MODULENOTATION", "RELATIONRESSOURCESERVICENOTATION", "RELATIONSERVICENOTATIONMODULENOTATION",
    "CALENDRIERNOTATION", "PERIODENOTATION", "RELATIONPERIODENOTATIONSERVICENOTATION",
    "RELATIONPERIODENOTATIONMODULENOTATION", "RELATIONRESSOURCEPERIODENOTATION", "DEVOIR", "NOTEDELEVE",
    "APPRECIATION", "DECISION", "RELATIONELEVESERVICENOTATION", "RELATIONDEVOIRRESSOURCEPERIODENOTATION",
    "RELATIONELEVERESSOURCEPERIODENOTATION",
    // User copies and credentials, course typologies and models, cancellations.
    "CopieGroupeUtilisateur", "COPIEUTILISATEUR", "AUTHENTIFIANT", "TYPOLOGIECOURS", "MODELECOURS",
    "PROTECTIONMODELECOURS", "RELATIONMODELECOURSFAMILLE", "ANNULATIONCOURS", "RELATIONANNULATIONCOURSRESSOURCE",
    // Students, guardians, their links and memberships, the tables of past years, staff.
    "ELEVE", "ELEVEHISTORIQUE", "RSP", "REB", "RelationRessourceEleve", "RELATIONHISTORIQUERESSOURCEELEVE",
    "PERSONNEL",
    // Booking requests and their tables, absences, roll calls and orals.
    "DEMRESERVATION", "DEMRESHISTORIQUECOURS", "DEMRESERVATIONDESTINATAIRE",
    "RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE", "RELATIONDEMANDERESERVATIONRELATIONCOURS",
    "DEMRESERVATIONRESSOURCE", "DEMRESERVATIONFAMILLE", ".ABE", "APPEL", "ORAL", "RELATIONORALELEVE",
    // Report templates, grading history, letters, mails and SMS.
    "MAQUETTEBULLETIN", "MAQUETTERELEVE", "SERVICENOTATIONHISTORIQUE", "CALENDRIERNOTATIONHISTORIQUE",
    "PERIODENOTATIONHISTORIQUE", "MODULENOTATIONHISTORIQUE", "RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION",
    "RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION", "RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION",
    "RELATIONHISTORIQUERESSOURCEPERIODENOTATION", "MOYENNEHISTORIQUE", "LETTRETYPE", "LETTREENVOYEE", "MAILTYPE",
    "SMSTYPE", "SMSENVOYE",
    // Companies and internships, online-service accounts, import reports and sources.
    "ENTREPRISE", "MAITREDESTAGE", "STAGE", "DATESDESTAGE", "DOS", "AVANTAGEENNATURE",
    "RELATIONSTAGEAVANTAGEENNATURE", "SOLAMIR", "RAPPORTDIMPORT", "SOURCEIMPORTAUTO"};
// The data versions the second byte picks from: each older layout and the current one.
const TypeVersion cVersionsStockeesFuzz[] = {{10, 0, 0}, {10, 0, 1}, {10, 5, 0}, {11, 5, 0}, {12, 0, 1, 0}, {9, 0, 0},
                                             {12, 0, 0, 0},
                                             {11, 0, 4},
                                             {11, 0, 3}, {12, 0, 0},
                                             {11, 0, 1}};

// Copies the rows of ASource into ACible (tables of the same class).
void CopierLignesFuzz(TXiClientServeur_* ASource, TXiClientServeur_* ACible) {
  TTamponRecord tampon(*ASource);
  for (uint32_t n : ASource->Numeros())
    if (ASource->TryLireArticle(n, tampon.Record())) ACible->Creer(tampon.Record());
  ACible->SetDernierIdent(ASource->DernierIdent());
}

}  // namespace

KS_FUZZ(NetXiKS) {
  if (Taille < 2) return;
  const QByteArray bloc = ks::fuzz::Octets(Donnees + 2, Taille - 2);
  const bool riche = (Donnees[0] & 1) == 0;
  // The high bit of the second byte reaches the tables past the 128th.
  const std::size_t rangTable = std::size_t(Donnees[0] >> 1) + ((Donnees[1] & 0x80) ? 128 : 0);
  const char* nom = cTablesStockeesFuzz[rangTable % std::size(cTablesStockeesFuzz)];
  const TypeVersion version = riche ? TypeVersion{12, 0, 0, 0}
                                    : cVersionsStockeesFuzz[(Donnees[1] & 0x7F) % std::size(cVersionsStockeesFuzz)];
  essai::TStandStockage lu(version);
  TNetXi* descripteur = riche ? DescripteurFuzz(lu) : lu.Descripteur(nom);
  if (!descripteur) return;  // not in files of that version
  // A refused block refuses the base: nothing of it is written back (its
  // rows may miss a required reference the writer would refuse in turn).
  if (!LireBlocFuzz(descripteur, bloc)) return;
  if (!descripteur->Table()) return;  // a table of older files only: nothing kept
  // The web-publication values read: a value that reads as its kind writes
  // a text that reads back to itself.
  if (auto* publication = dynamic_cast<TXiPublicationSurInternet*>(descripteur->Table()))
    for (uint32_t n : publication->Numeros()) {
      const TypePublicationSurInternet& r = publication->Lire(n);
      QString texte, relu;
      if (!RelireValeurHttp(r.TypeVariable, r.Valeur, texte)) continue;
      KS_FUZZ_VERIFIER(RelireValeurHttp(r.TypeVariable, texte, relu) && relu == texte);
    }
  // Written back in the current layout.
  essai::TStandStockage courant({12, 0, 1, 0});
  TNetXi* ecrivain = riche ? DescripteurFuzz(courant) : courant.Descripteur(nom);
  KS_FUZZ_VERIFIER(ecrivain && ecrivain->Table());
  CopierLignesFuzz(descripteur->Table(), ecrivain->Table());
  // A row kept through a lenient reference (read as 0) may be refused by the
  // same reference's required rule on writing: then there is nothing to compare.
  QByteArray ecrit;
  try {
    ecrit = EcrireBlocFuzz(ecrivain);
  } catch (const Exception&) {
    return;
  }
  essai::TStandStockage relu({12, 0, 1, 0});
  TNetXi* lecteur = riche ? DescripteurFuzz(relu) : relu.Descripteur(nom);
  LireBlocFuzz(lecteur, ecrit);
  KS_FUZZ_VERIFIER(EcrireBlocFuzz(lecteur) == ecrit);
}

KS_FUZZ_GRAINES(NetXiKS) {
  essai::TStandStockage stand({12, 0, 0, 0});
  TNetXi* riche = DescripteurFuzz(stand);
  for (const char* nom : {"M.", "Mme", "Pr é"}) {
    TypeCivilite r;
    stand.Base->XiCivilite()->InitialiserNouvelArticle(r);
    r.Nom = QString::fromUtf8(nom);
    stand.Base->XiCivilite()->CreerArticle(r);
  }
  Graines.append(QByteArray(2, '\0') + EcrireBlocFuzz(riche));
  Graines.append(QByteArray("\x01\x01", 2) + EcrireBlocFuzz(stand.Descripteur("CIVILITE")));
  // An older block: two short strings, one too long.
  Graines.append(QByteArray("\x01\x01", 2) +
                 QByteArray::fromHex("0900000002000000" "4172546907000000" "02004D002E000000000000000000"
                                     "4172546909000000" "060041004200430044004500"));
  // Resources: a room, a class and a group in the current layout; a teacher
  // and a room with its managers below 10.0.0 (both post-read actions).
  {
    const auto rang = [](const char* ANom) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
      return char(1);
    };
    essai::TStandStockage ressources({12, 0, 1, 0});
    TXiRessource* table = ressources.Base->XiRessource();
    for (TypeGenreRessource genre : {TypeGenreRessource::Salle, TypeGenreRessource::Classe, TypeGenreRessource::Groupe}) {
      TypeRessource r;
      table->InitialiserArticle(r, genre);
      r.Nom = QStringLiteral("R%1").arg(int(genre));
      r.Proprietaire = 0;
      table->CreerArticle(r);
    }
    Graines.append(QByteArray(1, rang("RESSOURCE")) + QByteArray(1, '\x04') +
                   EcrireBlocFuzz(ressources.Descripteur("RESSOURCE")));
    TypeNetRessourceAvant_10_0_0 professeur;
    professeur.Ident = 7;
    professeur.Nom = QStringLiteral("Du Pont");
    professeur.IdentifiantConnexion = QStringLiteral("dp");
    professeur.QuotiteService = 150;
    TypeNetRessourceAvant_10_0_0 salle;
    salle.Ident = 8;
    salle.Genre = 5;
    salle.Nom = QStringLiteral("S");
    salle.EmailResponsable = QStringLiteral("a@x; b@y;c");
    QByteArray bloc = QByteArray::fromHex("0800000002000000");
    for (const auto& e : {professeur, salle}) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(e);
      bloc += QByteArray::fromHex("41725469") + QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    }
    Graines.append(QByteArray(1, rang("RESSOURCE")) + QByteArray(1, '\x05') + bloc);
  }
  // Weightings, subjects, curricula, programmes and external files: one row
  // of ident 7 in the current layout (the second byte: a 12.0.1.0 base).
  {
    const std::pair<const char*, const char*> lignes[] = {
        {"PONDERATION", "07000000 03000000 02000000"},
        {"MATIERE", "07000000 01000000 4D 00000000 01000000 58 00000000 80808000 02000000 08000000 14000000 01 00 "
                    "05000000"},
        {"RELATIONRESSOURCEMATIERE", "07000000 02 16000000 1F000000 20000000"},
        {"CURSUS", "07000000 01000000 43 01000000 4B 05000000"},
        {"MATIERECURSUS", "07000000 1F000000 01 2A000000 33000000 01"},
        {"APPORTCURSUS", "07000000 3D000000 47000000 5A000000"},
        {"CTN", "07000000 65000000 01000000 4E 01000000 44 03000000 02000000 05000000"},
        {"RELATIONPROGRAMMERESSOURCE", "07000000 65000000 1F000000 16000000 09000000"},
        {"FICHIEREXTERNE", "07000000 01000000 07000000 615C622E706466 0500000001000000 02000000 6162"},
        {"DOJ", "07000000 15000000 83000000 04000000 433A5C78"},
    };
    for (const auto& [nom, octets] : lignes)
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == nom)
          Graines.append(QByteArray(1, char(2 * i + 1)) + QByteArray(1, '\x04') +
                         QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Courses: one in the current layout, one below 12.0.0, one below 10.0.0.
  {
    const auto rang = [](const char* ANom) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
      return char(1);
    };
    const auto bloc = [](const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      return QByteArray::fromHex("070000000100000041725469") +
             QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    };
    TypeNetCours courant;
    courant.Ident = 7;
    courant.Etat = TypeEtatCours::Pose;
    courant.Duree = 2;
    courant.IdentMatiere = 3;
    courant.Memo = QStringLiteral("M\u00e9mo");
    TypeNetCoursAvant12_0_0 avant12;
    avant12.Ident = 7;
    avant12.IdentMemo = 4;
    TypeNetCoursAvant10_0_0 avant10;
    avant10.Ident = 7;
    avant10.Etat = 9;
    Graines.append(QByteArray(1, rang("COURS")) + QByteArray(1, '\x04') + bloc(courant));
    Graines.append(QByteArray(1, rang("COURS")) + QByteArray(1, '\x03') + bloc(avant12));
    Graines.append(QByteArray(1, rang("COURS")) + QByteArray(1, '\x05') + bloc(avant10));
  }
  // Web-publication settings: a category and a value of each kind with a text form.
  {
    essai::TStandStockage publication({12, 0, 1, 0});
    TXiPublicationSurInternet* table = publication.Base->XiPublicationSurInternet();
    table->Vider();
    const std::pair<TypeHttpVariable, const char*> valeurs[] = {
        {TypeHttpVariable::TypeHttpCategorie, ""},          {TypeHttpVariable::TypeHttpCardinal, "007"},
        {TypeHttpVariable::TypeHttpBoolean, "true"},        {TypeHttpVariable::TypeHttpColor, "#98d9a5"},
        {TypeHttpVariable::TypeHttpEnsembleCardinal, "[4,2..3]"},
        {TypeHttpVariable::TypeHttpDomaine, "1000000000000000000000000000000000000000000000000001"}};
    uint32_t ident = 0;
    for (const auto& v : valeurs)
      essai::AjouterBrutEssai(table, ++ident, [&](TypePublicationSurInternet& r) {
        r.IdentPere = ident == 1 ? 0 : 1;
        r.Nom = QStringLiteral("V%1").arg(ident);
        r.TypeVariable = v.first;
        r.Valeur = QString::fromLatin1(v.second);
      });
    for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
      if (QByteArray(cTablesStockeesFuzz[i]) == "PUBLICATIONSURINTERNET")
        Graines.append(QByteArray(1, char(2 * i + 1)) + QByteArray(1, '\x04') +
                       EcrireBlocFuzz(publication.Descripteur("PUBLICATIONSURINTERNET")));
  }
  // Students, guardians, links and staff: one row of each layout, the
  // second byte picking its data version (5: 9.0.0, 2: 10.5.0, 3: 11.5.0,
  // 4: 12.0.1.0); the history kinds of both sides, one of them wrong.
  {
    const auto rang = [](const char* ANom) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
      return char(1);
    };
    const auto graine = [&](const char* ANom, char AVersion, const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      Graines.append(QByteArray(1, rang(ANom)) + QByteArray(1, AVersion) +
                     QByteArray::fromHex("070000000100000041725469") +
                     QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())));
    };
    TypeNetEleve eleve;
    eleve.Ident = 7;
    eleve.Nom = QStringLiteral("Le Roy");
    eleve.Telephone.Portable.Indicatif = QStringLiteral(" +33 ");
    eleve.Cotisation = TypeCotisation::TC_Non;
    eleve.InfoNaissance.Date = 1.5;
    graine("ELEVE", '\x04', eleve);
    TypeNetEleveAvant_12_0_0 eleve12;
    eleve12.Ident = 7;
    eleve12.Nom = QStringLiteral("A");
    graine("ELEVE", '\x03', eleve12);
    TypeNetEleveAvant_11_0_0 eleve11;
    eleve11.Ident = 7;
    eleve11.Nom = QStringLiteral("Le Roy");
    eleve11.IdentifiantCAS = QStringLiteral("c");
    eleve11.MotDePasse = QStringLiteral("p");
    graine("ELEVE", '\x02', eleve11);
    TypeNetEleveHistorique historique;
    historique.Ident = 7;
    historique.Nom = QStringLiteral("H");
    graine("ELEVEHISTORIQUE", '\x04', historique);
    TypeNetResponsable responsable;
    responsable.Ident = 7;
    responsable.Nom = QStringLiteral("Martin");
    graine("RSP", '\x04', responsable);
    TypeNetResponsableAvant_10_0_0 responsable10;
    responsable10.Ident = 7;
    responsable10.Nom = QStringLiteral("Martin");
    responsable10.EMailModifier = true;
    graine("RSP", '\x05', responsable10);
    graine("REB", '\x04', TypeNetRelationEleveResponsable{7, 0, 0, 1, 0});
    graine("REB", '\x03', TypeNetRelationEleveResponsableAvant12_0_0{7, 0, 0, 2, 0, true, false});
    TypeNetRelationRessourceEleve membre;
    membre.Ident = 7;
    membre.GenreRessource = TypeGenreRessource::Classe;
    graine("RelationRessourceEleve", '\x04', membre);
    using enum TypeGenreTableHistorique;
    graine("RELATIONHISTORIQUERESSOURCEELEVE", '\x04',
           TypeNetRelationHistoriqueRessourceEleve{7, 2023, TH_PromoHistorique, 0, TH_EleveHistorique, 0});
    graine("RELATIONHISTORIQUERESSOURCEELEVE", '\x04',
           TypeNetRelationHistoriqueRessourceEleve{7, 2023, TH_Eleve, 0, TH_Promo, 0});
    TypeNetPersonnel personnel;
    personnel.Ident = 7;
    personnel.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
    personnel.EspacePNet = TypeEspaceDuruvOvo::EPN_Secretariat;
    personnel.Nom = QStringLiteral("Dupont");
    graine("PERSONNEL", '\x04', personnel);
    TypeNetPersonnelAvant11_0_0 personnel11;
    personnel11.Ident = 7;
    personnel11.Nom = QStringLiteral("Du Pont");
    personnel11.IdentifiantConnexion = QStringLiteral("d p");
    graine("PERSONNEL", '\x02', personnel11);
  }
  // Each list in the current layout (one row), and the older layouts.
  for (std::size_t i = 1; i < std::size(cTablesStockeesFuzz); ++i) {
    const char premier = char(2 * i + 1);
    Graines.append(QByteArray(1, premier) + QByteArray(1, '\x04') +
                   QByteArray::fromHex("070000000100000041725469070000000300000041626301"
                                       "0000000000000000000000000000000000000000"));
    Graines.append(QByteArray(1, premier) + QByteArray(1, '\x02') +
                   QByteArray::fromHex("07000000010000004172546907000000030041006200630000000000"));
  }
  // Calendars, sites, statuses and profiles: an older calendar with two
  // periods (its post-read action), a site and a status below 11.0.0, a
  // profile of 12.0.0, a protection held by a user.
  {
    const auto rang = [](const char* ANom) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
      return char(1);
    };
    const QByteArray tete = QByteArray::fromHex("070000000100000041725469" "07000000");
    Graines.append(QByteArray(1, rang("CALENDRIER")) + QByteArray(1, '\x02') + tete +
                   QByteArray::fromHex("010000004B" "0200000000000000" "0400000000000000" "0000000000000000"
                                       "0000000000000000" "0000000000000000" "020000005331" "00000000" "00000000"
                                       "00000000" "00000000" "01" "00000000"));
    Graines.append(QByteArray(1, rang("SITE")) + QByteArray(1, '\x02') + tete + QByteArray::fromHex("01005300") +
                   QByteArray(58, '\0') + QByteArray::fromHex("FF00000001"));
    Graines.append(QByteArray(1, rang("STATUTPROFESSEUR")) + QByteArray(1, '\x02') + tete +
                   QByteArray::fromHex("01005300") + QByteArray(58, '\0') +
                   QByteArray::fromHex("EE020000640000000000000032000000" "01" "AC0D00000000000000000000"
                                       "0000000000000000"));
    Graines.append(QByteArray(1, rang("AUTORISATIONPROFESSEUR")) + QByteArray(1, '\x06') + tete +
                   QByteArray::fromHex("000100000041") + QByteArray(112, '\0'));
    Graines.append(QByteArray(1, rang("PROTECTIONRESSOURCE")) + QByteArray(1, '\x04') + tete +
                   QByteArray::fromHex("0515000000010C000000"));
  }
  // User copies and credentials, typologies and models, cancellations: a
  // row of each layout (the second byte picks the version: 4 current, 5
  // below 10.0.0, 0 below 10.0.1, 2 below 11.0.0, 3 below 12.0.0).
  {
    const auto rang = [](const char* ANom) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
      return char(1);
    };
    const auto graine = [&](const char* ANom, char AVersion, const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      Graines.append(QByteArray(1, rang(ANom)) + QByteArray(1, AVersion) +
                     QByteArray::fromHex("070000000100000041725469") +
                     QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())));
    };
    graine("CopieGroupeUtilisateur", '\x04', TypeNetCopieGroupeUtilisateur{7, 3, QStringLiteral("Profs")});
    graine("COPIEUTILISATEUR", '\x04', TypeNetCopieUtilisateur{7, 3, QStringLiteral("Nom"), QStringLiteral("Pr\u00e9nom"), 5});
    graine("COPIEUTILISATEUR", '\x05', TypeNetCopieUtilisateurAvant10_0_0{7, 3, QStringLiteral("Nom"), 0});
    TypeNetAuthentifiant authentifiant;
    authentifiant.Ident = 7;
    authentifiant.IdentIndividu = 1;
    authentifiant.GenreConnexion = TypeGenreConnexion::GConnex_Salle;
    authentifiant.Login.FValeurChiffree = QByteArray::fromHex("DEADBEEF");
    authentifiant.MotDePasse.FValeurChiffree = QByteArray::fromHex("0102");
    graine("AUTHENTIFIANT", '\x04', authentifiant);
    graine("TYPOLOGIECOURS", '\x04', TypeNetTypologieCours{7, 0x123456, QStringLiteral("TD")});
    graine("TYPOLOGIECOURS", '\x03',
           TypeNetTypologieCoursAvant12_0_0{7, 0, QStringLiteral("TP"), 3, TypeAppelObligTypologieCoursAvant12_0_0::aotcOui});
    TypeNetModeleCours modele;
    modele.Ident = 7;
    modele.Nom = QStringLiteral("M1");
    modele.IndispoParDefaut = {1, 2};
    graine("MODELECOURS", '\x04', modele);
    TypeNetModeleCoursAvant11_0_0 modele10;
    modele10.Ident = 7;
    modele10.IndispoParDefaut = {5, {1, 2, 3}};
    graine("MODELECOURS", '\x02', modele10);
    graine("MODELECOURS", '\x05', TypeNetModeleCoursAvant10_0_0{.Ident = 7});
    graine("PROTECTIONMODELECOURS", '\x04', TypeNetProtectionModeleCours{7, 1, {TypeGenreAdministre::User, 1}});
    graine("RELATIONMODELECOURSFAMILLE", '\x04', TypeNetRelationModeleCoursFamille{7, 1, 1});
    TypeNetAnnulationCours annulation;
    annulation.Ident = 7;
    annulation.Duree = 2;
    annulation.DomaineAnnulation = TypeDomaine::DepuisValeur(0x1E);
    graine("ANNULATIONCOURS", '\x04', annulation);
    graine("ANNULATIONCOURS", '\x00', TypeNetAnnulationCoursAvant10_0_1{.Ident = 7});
    graine("ANNULATIONCOURS", '\x03', TypeNetAnnulationCoursAvant12_0_0{.Ident = 7});
    graine("RELATIONANNULATIONCOURSRESSOURCE", '\x04',
           TypeNetRelationAnnulationCoursRessource{7, 1, 1, 1, TypeDomaine::DepuisValeur(0x6)});
    graine("RELATIONANNULATIONCOURSRESSOURCE", '\x07',
           TypeNetRelationAnnulationCoursRessourceAvant12_0_0{7, 1, 1, TypeDomaine::DepuisValeur(0x6)});
  }
  // Booking requests (each layout), an older course history, absences (each
  // layout), a roll call, an oral and its student.
  {
    const auto rang = [](const char* ANom) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
      return char(1);
    };
    const auto bloc = [](const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      return QByteArray::fromHex("070000000100000041725469") +
             QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    };
    // The second byte picks the version: 0 10.0.0, 2 10.5.0, 3 11.5.0, 4 12.0.1, 5 9.0.0, 6 12.0.0.
    TypeNetDemandeReservation demande;
    demande.Ident = 7;
    demande.GenreDemandeur = 0x101;
    demande.EtatDemande = 1;
    demande.CommentaireDemandeur = QStringLiteral("C\u00e9");
    TypeNetDemandeReservationAvant12_0_0 avant12;
    avant12.Ident = 7;
    avant12.EtatDemande = 1;
    TypeNetDemandeReservationAvant11_0_0 avant11;
    avant11.Ident = 7;
    avant11.IdentCalendrier = 1;
    avant11.IdentHistoriqueCours = 3;
    TypeNetDemandeReservationAvant10_0_0 avant10;
    avant10.Ident = 7;
    avant10.GenreDemandeur = 5;
    TypeNetDemandeReservationHistoriqueCoursAvant11_0_0 historique;
    historique.Ident = 7;
    historique.Place = -1;
    Graines.append(QByteArray(1, rang("DEMRESERVATION")) + QByteArray(1, '\x04') + bloc(demande));
    Graines.append(QByteArray(1, rang("DEMRESERVATION")) + QByteArray(1, '\x03') + bloc(avant12));
    Graines.append(QByteArray(1, rang("DEMRESERVATION")) + QByteArray(1, '\x02') + bloc(avant11));
    Graines.append(QByteArray(1, rang("DEMRESERVATION")) + QByteArray(1, '\x05') + bloc(avant10));
    Graines.append(QByteArray(1, rang("DEMRESHISTORIQUECOURS")) + QByteArray(1, '\x02') + bloc(historique));
    TypeNetRelationDemandeReservationDestinataire destinataire;
    destinataire.Ident = 7;
    destinataire.NetDestinataire = {TypeGenreAdministre::User, 3};
    Graines.append(QByteArray(1, rang("DEMRESERVATIONDESTINATAIRE")) + QByteArray(1, '\x00') + bloc(destinataire));
    TypeNetAbsenceEleve absence;
    absence.Ident = 7;
    absence.PlaceFin = 3;
    absence.GenreModifiant = TypeGenreModifiant::dmRessource;
    TypeNetAbsenceEleveAvant12_0_1 absence12;
    absence12.Ident = 7;
    TypeNetAbsenceEleveAvant12_0_0 absence11;
    absence11.Ident = 7;
    TypeNetAbsenceEleveAvant10_0_0 absence9;
    absence9.Ident = 7;
    absence9.Reglee = true;
    Graines.append(QByteArray(1, rang(".ABE")) + QByteArray(1, '\x04') + bloc(absence));
    Graines.append(QByteArray(1, rang(".ABE")) + QByteArray(1, '\x06') + bloc(absence12));
    Graines.append(QByteArray(1, rang(".ABE")) + QByteArray(1, '\x03') + bloc(absence11));
    Graines.append(QByteArray(1, rang(".ABE")) + QByteArray(1, '\x05') + bloc(absence9));
    TypeNetAppel appel;
    appel.Ident = 7;
    appel.Semaine = 4;
    TypeNetOral oral;
    oral.Ident = 7;
    oral.Repartition = TypeRepartitionOral::ro_aleatoire;
    TypeNetRelationOralEleve eleve;
    eleve.Ident = 7;
    eleve.NumeroOrdreOral = 2;
    Graines.append(QByteArray(1, rang("APPEL")) + QByteArray(1, '\x04') + bloc(appel));
    Graines.append(QByteArray(1, rang("ORAL")) + QByteArray(1, '\x04') + bloc(oral));
    Graines.append(QByteArray(1, rang("RELATIONORALELEVE")) + QByteArray(1, '\x04') + bloc(eleve));
  }
  // Grading: rows of ident 7 in the current layout (second byte 4: 12.0.1.0)
  // and in older ones (3: 11.5.0, 8: 11.0.3, 9: 12.0.0), their references
  // left unknown (read as 0, with the errors of their rules).
  {
    const std::tuple<const char*, char, const char*> lignes[] = {
        {"GENRENOTATION", '\x04', "07000000 02000000 4343 01000000 43 0080FF00"},
        {"SERVICENOTATION", '\x04', "07000000 1F000000 01 00 01000100010001 000A 05000000 320C"},
        {"SERVICENOTATION", '\x03', "07000000 1F000000 01 01 00010001000100 0008"},
        {"MODULENOTATION", '\x04', "07000000 03000000 554531 16000000 0002 03000000 06000000 000A"},
        {"RELATIONRESSOURCESERVICENOTATION", '\x03', "07000000 29000000 16000000 01"},
        {"CALENDRIERNOTATION", '\x04', "07000000 05000000 01000000 4B"},
        {"PERIODENOTATION", '\x08', "07000000 0A000000 53656D6573747265203300000000 0000000000000000 "
                                    "0000000000000000 09000000 00000000"},
        {"RELATIONPERIODENOTATIONSERVICENOTATION", '\x03', "07000000 29000000 14000000 01 01 00 01 3201 0001 0002 05 03"},
        {"RELATIONRESSOURCEPERIODENOTATION", '\x04',
         "07000000 16000000 14000000 0000000000F9E540 0000000040F9E540 01 00 0000000020F9E540 0000000000000000 0001 02"},
        {"DEVOIR", '\x09', "07000000 29000000 0000000000F9E540 0001 00 00 00 00000000 0014 00 0000000000000000"},
        {"NOTEDELEVE", '\x04', "07000000 FEFF 47000000 51000000"},
        {"APPRECIATION", '\x03', "07000000 47000000 04000000 4269656E 01 19000000"},
        {"DECISION", '\x04', "07000000 0F000000 416E6EC3A9652076616C6964C3A965"},
        {"RELATIONELEVERESSOURCEPERIODENOTATION", '\x04',
         "07000000 47000000 16000000 14000000 5B000000 03000000 4F6273 000C"},
    };
    for (const auto& [nom, version, octets] : lignes)
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == nom)
          Graines.append(QByteArray(1, char(2 * i + 1)) + QByteArray(1, version) +
                         QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Report templates, grading history, letters, mails and SMS: rows of ident
  // 7 in the current layout (4: 12.0.1.0) and the older ones (10: 11.0.1,
  // 3: 11.5.0, 5: 9.0.0), their references left unknown.
  {
    const std::tuple<const char*, char, const char*> lignes[] = {
        {"MAQUETTEBULLETIN", '\x04',
         "07000000 01000000 42 01 01000000 54 01000000 00000000 05000000 14 0D 00 00000000 01000000 41 68180000 "
         "00000000 00000000 FF FF 02 03 00 00000000 00000000"},
        {"MAQUETTEBULLETIN", '\x03',
         "07000000 01000000 42 00 00000000 00000000 00000000 05000000 01 05 00 00000000 01000000 41 0200 FF 7F 02 00 "
         "00000000 00000000"},
        {"MAQUETTEBULLETIN", '\x0A',
         "07000000 01000000 42 00 00000000 00000000 00000000 05000000 01 05 00 00000000 0200 FF 7F 02 00 00000000 "
         "00000000"},
        {"MAQUETTERELEVE", '\x04',
         "07000000 01000000 52 01 00000000 00000000 00000000 05000000 41 05 00 00000000 30 FF FF 02 01 01000000 53 "
         "06000000"},
        {"SERVICENOTATIONHISTORIQUE", '\x04', "07000000 01000000 4D 01 0001 0008 05000000 000A"},
        {"PERIODENOTATIONHISTORIQUE", '\x04', "07000000 E7070000 02000000 5331 3D000000 0000000000F9E540"},
        {"MODULENOTATIONHISTORIQUE", '\x04', "07000000 E7070000 01000000 55 03 17000000 0001 02000000 06000000 000A"},
        {"RELATIONHISTORIQUERESSOURCEPERIODENOTATION", '\x04', "07000000 02 16000000 33000000 3D000000 0001 02"},
        {"MOYENNEHISTORIQUE", '\x04', "07000000 E7070000 000C 29000000 33000000 1F000000"},
        {"LETTRETYPE", '\x04',
         "07000000 03000000 01000000 4C 02000000 0B000000 0A000000 09000000 0000000000F9E540 02000000 01000000 01 10 "
         "01000000 01 05000000"},
        {"LETTRETYPE", '\x05',
         "07000000 03000000 01000000 4C 02000000 0B000000 0A000000 09000000 0000000000F9E540 02000000 01000000 01 10 "
         "01000000 01"},
        {"LETTREENVOYEE", '\x04',
         "07000000 03000000 01000000 44 37000000 01000000 01000000 43 00000000 21000000 02000000 0000000000F9E540 "
         "09000000 01000000 4C 0B000000 04 05000000 03"},
        {"LETTREENVOYEE", '\x05',
         "07000000 00000000 01000000 44 37000000 01000000 01000000 43 00000000 21000000 02000000 0000000000F9E540 "
         "09000000 01000000 4C 0B000000 04"},
        {"MAILTYPE", '\x03', "07000000 00000000 02000000 01000000 4D 01000000 4F 08000000 4D617469C3A87265 10 00000000"},
        {"SMSTYPE", '\x04', "07000000 00000000 01000000 01000000 01000000 53 01000000 54 01 10 01000000"},
        {"SMSENVOYE", '\x04',
         "07000000 02000000 5631 0000000000F9E540 01000000 00000000 00000000 21000000 02000000 00000000 02000000 3036 "
         "2C000000 00000000 0C000000 00000000 00000000 00000000 000000000000F83F 04 00"},
    };
    for (const auto& [nom, version, octets] : lignes)
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == nom)
          Graines.append(QByteArray(1, char(2 * (i % 128) + 1)) + QByteArray(1, char(version | (i >= 128 ? 0x80 : 0))) +
                         QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Companies, masters, internships and their tables, accounts, import
  // reports and sources: a row of ident 7 in each layout (the second byte's
  // low bits: 4 12.0.1.0, 2 10.5.0, 8 11.0.3; its high bit for the tables
  // past the 128th), references unknown.
  {
    const auto premiers = [](const char* ANom, char AVersion) {
      for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
        if (QByteArray(cTablesStockeesFuzz[i]) == ANom)
          return QByteArray(1, char(2 * (i % 128) + 1)) + QByteArray(1, char(AVersion | (i >= 128 ? 0x80 : 0)));
      return QByteArray(2, '\x01');
    };
    const std::tuple<const char*, char, const char*> lignes[] = {
        {"ENTREPRISE", '\x04', "07000000 01000000 41 00000000 00000000 00000000 00000000 00000000 04000000 05000000"
                               "06000000 00000000 00000000 00000000 00000000 07000000 00000000 03000000 00000000"
                               "00000000 08000000 00000000 00000000 00000000 00000000 00000000 0C000000"},
        {"ENTREPRISE", '\x02', "07000000 01000000 41 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                               "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                               "00000000 00000000 00000000 00000000 00000000 00000000 00000000"},
        {"MAITREDESTAGE", '\x04', "07000000 03000000 01000000 4D 00000000 00000000 00000000 00000000 00000000"
                                  "00000000 09000000 08000000 0C000000"},
        {"MAITREDESTAGE", '\x08', "07000000 00000000 01000000 4D 00000000 00000000 00000000 00000000 00000000"
                                  "00000000 09000000 00000000"},
        {"STAGE", '\x04', "07000000 05000000 09000000 0B000000 01000000 53 1E000000 1F000000 00000000008A9340 04"},
        {"STAGE", '\x02', "07000000 05000000 09000000 0B000000 01000000 53"},
        {"DATESDESTAGE", '\x04', "07000000 14000000 00000000801DE640 00000000C024E640"},
        {"DOS", '\x04', "07000000 14000000 28000000 01000000 43"},
        {"AVANTAGEENNATURE", '\x04', "07000000 09000000 5472616E73706F7274"},
        {"RELATIONSTAGEAVANTAGEENNATURE", '\x04', "07000000 14000000 17000000"},
        {"SOLAMIR", '\x04', "07000000 01000000 61 02000000 0102 00000000 01000000 47 06 00000000"},
        {"RAPPORTDIMPORT", '\x04', "07000000 01000000 52 00000000801DE640 07000000 28000000 1E"},
        {"SOURCEIMPORTAUTO", '\x04',
         "07000000 01000000 45 01 00000000801DE640 00000000 01000000 65 0000000000000000 10"},
    };
    for (const auto& [nom, version, octets] : lignes)
      Graines.append(premiers(nom, version) + QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
}
