#include "importexport/tables/Parents.h"

#include <exception>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"

namespace ks {

// Column titles (after the suffix).
KS_CHAINE_RESSOURCE(Parents, ColCIVILITE, "CIVILITE")
KS_CHAINE_RESSOURCE(Parents, ColNOM, "NOM")
KS_CHAINE_RESSOURCE(Parents, ColPRENOM, "PRENOM")
KS_CHAINE_RESSOURCE(Parents, ColPROFESSION, "PROFESSION")
KS_CHAINE_RESSOURCE(Parents, ColSITUATION, "SITUATION")
KS_CHAINE_RESSOURCE(Parents, ColPARENTE, "PARENTE")
KS_CHAINE_RESSOURCE(Parents, ColADRESSE1, "ADRESSE1")
KS_CHAINE_RESSOURCE(Parents, ColADRESSE2, "ADRESSE2")
KS_CHAINE_RESSOURCE(Parents, ColADRESSE3, "ADRESSE3")
KS_CHAINE_RESSOURCE(Parents, ColADRESSE4, "ADRESSE4")
KS_CHAINE_RESSOURCE(Parents, ColCP, "CP")
KS_CHAINE_RESSOURCE(Parents, ColVILLE, "VILLE")
KS_CHAINE_RESSOURCE(Parents, ColPROVINCE, "PROVINCE")
KS_CHAINE_RESSOURCE(Parents, ColPAYS, "PAYS")
KS_CHAINE_RESSOURCE(Parents, ColEMAIL, "EMAIL")
KS_CHAINE_RESSOURCE(Parents, ColFIXE, "FIXE")
KS_CHAINE_RESSOURCE(Parents, ColPORTABLE, "PORTABLE")
KS_CHAINE_RESSOURCE(Parents, ColPORTINDIC, "PORTINDIC")
KS_CHAINE_RESSOURCE(Parents, ColTELBUREAU, "TELBUREAU")
KS_CHAINE_RESSOURCE(Parents, ColSMS, "SMS")
KS_CHAINE_RESSOURCE(Parents, ColCOURRIER, "COURRIER")
KS_CHAINE_RESSOURCE(Parents, ColIDCNX, "IDCNX")
KS_CHAINE_RESSOURCE(Parents, ColIDCAS, "ID_CAS")
// View rows.
KS_CHAINE_RESSOURCE(Parents, LibNUMERO, "N° d'enregistrement")
KS_CHAINE_RESSOURCE(Parents, LibParent, "Parent")
KS_CHAINE_RESSOURCE(Parents, LibCivilite, "Civilité")
KS_CHAINE_RESSOURCE(Parents, LibNom, "Nom")
KS_CHAINE_RESSOURCE(Parents, LibPrenom, "Prénom")
KS_CHAINE_RESSOURCE(Parents, LibProfession, "Profession")
KS_CHAINE_RESSOURCE(Parents, LibSituation, "Situation professionnelle")
KS_CHAINE_RESSOURCE(Parents, LibCoord, "Coordonnées")
KS_CHAINE_RESSOURCE(Parents, LibAD1, "Adresse 1")
KS_CHAINE_RESSOURCE(Parents, LibAD2, "Adresse 2")
KS_CHAINE_RESSOURCE(Parents, LibAD3, "Adresse 3")
KS_CHAINE_RESSOURCE(Parents, LibAD4, "Adresse 4")
KS_CHAINE_RESSOURCE(Parents, LibCP, "Code postal")
KS_CHAINE_RESSOURCE(Parents, LibVille, "Ville")
KS_CHAINE_RESSOURCE(Parents, LibProvince, "Province")
KS_CHAINE_RESSOURCE(Parents, LibPays, "Pays")
KS_CHAINE_RESSOURCE(Parents, LibEmail, "Adresse e-mail")
KS_CHAINE_RESSOURCE(Parents, LibFixe, "Téléphone fixe")
KS_CHAINE_RESSOURCE(Parents, LibIndicatif, "Indicatif tél portable")
KS_CHAINE_RESSOURCE(Parents, LibPortable, "Téléphone portable")
KS_CHAINE_RESSOURCE(Parents, LibIndPort, "Téléphone portable avec indicatif")
KS_CHAINE_RESSOURCE(Parents, LibBureau, "Téléphone du bureau")
KS_CHAINE_RESSOURCE(Parents, LibSMS, "Accepte les SMS")
KS_CHAINE_RESSOURCE(Parents, LibCourrier, "Destinataires des courriers")
KS_CHAINE_RESSOURCE(Parents, LibLogin, "Identifiant de connexion")
KS_CHAINE_RESSOURCE(Parents, LibMdp, "Mot de passe")
KS_CHAINE_RESSOURCE(Parents, LibCAS, "Identifiant CAS")
KS_CHAINE_RESSOURCE(Parents, LibNewCAS, "Nouvel identifiant CAS")
KS_CHAINE_RESSOURCE(Parents, LibParente, "Lien de parenté")

namespace {

using CR = TypeChampsResponsable;

struct TLigneVueParent {
  const char* NomRef;
  const TChaineRessource* Libelle;  // nil: none
  int32_t Largeur;
};
const TLigneVueParent cVueParent[] = {
    {"Civilite", &Parents_RS_LibCivilite, 25},
    {"NomPrenom", nullptr, 0},
    {"IDouNom", nullptr, 0},
    {"Nom", &Parents_RS_LibNom, 30},
    {"Prenom", &Parents_RS_LibPrenom, 30},
    {"Profession", &Parents_RS_LibProfession, 40},
    {"Situation", &Parents_RS_LibSituation, 40},
    {"Coord", &Parents_RS_LibCoord, 0},
    {"AD1", &Parents_RS_LibAD1, 60},
    {"AD2", &Parents_RS_LibAD2, 60},
    {"AD3", &Parents_RS_LibAD3, 60},
    {"AD4", &Parents_RS_LibAD4, 60},
    {"CP", &Parents_RS_LibCP, 8},
    {"Ville", &Parents_RS_LibVille, 30},
    {"Province", &Parents_RS_LibProvince, 30},
    {"Pays", &Parents_RS_LibPays, 30},
    {"Email", &Parents_RS_LibEmail, 100},
    {"Fixe", &Parents_RS_LibFixe, 20},
    {"Indicatif", &Parents_RS_LibIndicatif, 20},
    {"Portable", &Parents_RS_LibPortable, 20},
    {"IndPort", &Parents_RS_LibIndPort, 40},
    {"Bureau", &Parents_RS_LibBureau, 20},
    {"SMS", &Parents_RS_LibSMS, 6},
    {"Courrier", &Parents_RS_LibCourrier, 6},
    {"Login", &Parents_RS_LibLogin, 80},
    {"Mdp", &Parents_RS_LibMdp, 50},
    {"CAS", &Parents_RS_LibCAS, 80},
    {"newCAS", &Parents_RS_LibNewCAS, 80},
    {"Parente", &Parents_RS_LibParente, 40},
};

template <class C>
C* Sous(TChampImportExport& APere, std::unique_ptr<C> AChamp) {
  return static_cast<C*>(APere.AddSousChamp(std::move(AChamp)));
}

const TypeResponsable* ResponsableDe(TBaseXiKS& ABase, uint32_t ANumero) {
  return ANumero == 0 ? nullptr : static_cast<const TypeResponsable*>(ABase.XiResponsable()->GetDonneesArticle(ANumero));
}

bool LoginsEgaux(const QString& A, const QString& B) {
  return ValeursEnClairEgales(A, B, ModeComparaisonSansCasse);
}

TypeLoginChiffre LoginChiffre(const QString& AClair) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(AClair);
  return login;
}

}  // namespace

std::vector<TypeViewImportExportChamp> VueChampsResponsable() {
  std::vector<TypeViewImportExportChamp> vue;
  for (const TLigneVueParent& l : cVueParent)
    vue.push_back({QString::fromLatin1(l.NomRef), l.Libelle ? (*l.Libelle)() : QString(), l.Largeur});
  return vue;
}

// ---------------------------------------------------------------------------
// Export field

KS_CLASSE_DEFINIE(TChampExportResponsable)

TChampExportResponsable::TChampExportResponsable(TBaseXiKS& ABase, const TSetChampsResponsable& AChamps,
                                                 const QString& ASuffixe, const QString& ANom)
    : TChampExportInteger(ANom, ANom, false), FXiBase(&ABase), FSuffixe(ASuffixe), FChamps(AChamps) {
  const auto cle = [&](const char* ANomChamp) { return QString::fromLatin1(ANomChamp) + FSuffixe; };
  const auto colonne = [&](const TChaineRessource& ATexte) { return FSuffixe + ATexte(); };
  const auto chaine = [&](TChampImportExport& APere, const char* ANomChamp, const TChaineRessource& ATexte) {
    return Sous(APere, std::make_unique<TChampExportString>(cle(ANomChamp), colonne(ATexte), false));
  };
  FCivilite = chaine(*this, "Civilite", Parents_RS_ColCIVILITE);
  FNom = chaine(*this, "Nom", Parents_RS_ColNOM);
  FPrenom = chaine(*this, "Prenom", Parents_RS_ColPRENOM);
  FProfession = Sous(*this, std::make_unique<TChampExportProfessionKS>(ABase, false, colonne(Parents_RS_ColPROFESSION),
                                                                      cle("Profession")));
  FSituation = Sous(*this, std::make_unique<TChampExportSituationKS>(ABase, false, colonne(Parents_RS_ColSITUATION),
                                                                    cle("Situation")));
  if (FChamps.Contient(CR::trespParente))
    FParente = Sous(*this, std::make_unique<TChampExportParenteKS>(ABase, false, colonne(Parents_RS_ColPARENTE),
                                                                  cle("Parente")));
  auto* coord = Sous(*this, std::make_unique<TChampExportInteger>(cle("Coord"), cle("Coord"), false));
  const TChaineRessource* adresses[] = {&Parents_RS_ColADRESSE1, &Parents_RS_ColADRESSE2, &Parents_RS_ColADRESSE3,
                                        &Parents_RS_ColADRESSE4};
  const char* nomsAdresses[] = {"AD1", "AD2", "AD3", "AD4"};
  for (int i = 0; i < 4; ++i) FAdresse[i] = chaine(*coord, nomsAdresses[i], *adresses[i]);
  FCodePostal = chaine(*coord, "CP", Parents_RS_ColCP);
  FVille = chaine(*coord, "Ville", Parents_RS_ColVILLE);
  if (FChamps.Contient(CR::trespProvince))
    FProvince = Sous(*coord, std::make_unique<TChampExportProvinceKS>(ABase, false, colonne(Parents_RS_ColPROVINCE),
                                                                     cle("Province")));
  FPays = chaine(*coord, "Pays", Parents_RS_ColPAYS);
  FEmail = chaine(*coord, "Email", Parents_RS_ColEMAIL);
  FFixe = chaine(*coord, "Fixe", Parents_RS_ColFIXE);
  FPortable = Sous(*coord, std::make_unique<TChampExportPortableKS>(ABase, false, colonne(Parents_RS_ColPORTABLE),
                                                                   cle("Portable")));
  FIndPort = Sous(*coord, std::make_unique<TChampExportPortableKS>(ABase, false, colonne(Parents_RS_ColPORTINDIC),
                                                                  cle("IndPort")));
  FBureau = chaine(*coord, "Bureau", Parents_RS_ColTELBUREAU);
  FSMS = Sous(*coord, std::make_unique<TChampExportBoolean>(cle("SMS"), colonne(Parents_RS_ColSMS), false));
  FCourrier = Sous(*coord, std::make_unique<TChampExportBoolean>(cle("Courrier"), colonne(Parents_RS_ColCOURRIER), false));
  if (FChamps.Contient(CR::trespLogin)) FLogin = chaine(*coord, "Login", Parents_RS_ColIDCNX);
  if (FChamps.Contient(CR::trespCAS)) FCAS = chaine(*coord, "CAS", Parents_RS_ColIDCAS);
}

void TChampExportResponsable::SetValeur(uint32_t ANum, uint32_t ARelationEleve) {
  InitialiserValeur();
  FVal = int32_t(ANum);
  const TypeResponsable* r = ResponsableDe(*FXiBase, ANum);
  if (!r) return;
  TRequetesVisuResponsable& visu = *FXiBase->RequetesVisu().Responsable;
  TXiRelationEleveResponsable& liens = *FXiBase->XiRelationEleveResponsable();
  const TypeRelationEleveResponsable lien =
      ARelationEleve && liens.ArticleExiste(ARelationEleve) ? liens.Lire(ARelationEleve) : TypeRelationEleveResponsable{};
  FCivilite->SetVal(visu.LibelleCivilite(r->NumeroCivilite));
  FNom->SetVal(r->Nom);
  FPrenom->SetVal(r->Prenoms);
  FProfession->SetValeur(r->NumeroProfession);
  FSituation->SetValeur(r->NumeroSituation);
  if (FParente) {
    TXiLienParente& parentes = *FXiBase->XiLienParente();
    FParente->SetVal(lien.NumeroLienParente && parentes.ArticleExiste(lien.NumeroLienParente)
                         ? parentes.Lire(lien.NumeroLienParente).Libelle
                         : QString());
  }
  const QString adresses[] = {r->Adresse.Adresse1, r->Adresse.Adresse2, r->Adresse.Adresse3, r->Adresse.Adresse4};
  for (int i = 0; i < 4; ++i) FAdresse[i]->SetVal(adresses[i]);
  FCodePostal->SetVal(r->Adresse.CodePostal);
  FVille->SetVal(visu.LibelleVille(r->Adresse.Ville));
  if (FProvince) FProvince->SetValeur(r->Adresse.NumeroProvince);
  FPays->SetVal(visu.LibellePays(r->Adresse.NumeroPays));
  FEmail->SetVal(r->EMail);
  FFixe->SetVal(r->TelephoneFixe);
  FPortable->SetValeur(r->TelephonePortable, false);
  FIndPort->SetValeur(r->TelephonePortable, true);
  FBureau->SetVal(r->TelephoneBureau);
  FSMS->SetVal(bool(r->SMSAutorise));
  FCourrier->SetVal(bool(r->DestinataireEnvoiInfo));
  if (FLogin) FLogin->SetVal(visu.GetLogin(ANum));
  if (FCAS) FCAS->SetVal(visu.GetIdentifiantCAS(ANum));
}

std::vector<TypeViewImportExportChamp> TChampExportResponsable::RemplacerRacineListeViewChamps(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable) {
  const std::vector<TypeViewImportExportChamp> parent = VueChampsResponsable();
  return TChampExportRessources::Remplacer(ARacine, ASuffixe, ATable, parent);
}

// ---------------------------------------------------------------------------
// Import field

KS_CLASSE_DEFINIE(TChampImportResponsable)

TChampImportResponsable::TChampImportResponsable(TBaseXiKS& ABase, const TSetChampsResponsable& AChamps,
                                                 bool AObligatoire, const QString& ASuffixe, const QString& ANom)
    : TChampImportInteger(ANom, AObligatoire), FBaseXi(&ABase), FSuffixe(ASuffixe), FChamps(AChamps) {
  const auto cle = [&](const char* ANomChamp) { return QString::fromLatin1(ANomChamp) + FSuffixe; };
  const auto chaine = [&](TChampImportExport& APere, const char* ANomChamp, bool AObligatoire_, int32_t ALgMax,
                          int32_t ALgMin = -1) {
    return Sous(APere, std::make_unique<TChampImportString>(cle(ANomChamp), AObligatoire_, ALgMax, ALgMin));
  };
  if (FChamps.Contient(CR::trespCAS)) {
    auto* idOuNom = Sous(*this, std::make_unique<TChampImportExport>(cle("IDouNom"), true, TSousChampsImportExport{}));
    FCas = chaine(*idOuNom, "CAS", false, 80);
    auto* nomPrenom = Sous(*idOuNom, std::make_unique<TChampImportExport>(cle("NomPrenom"), false, TSousChampsImportExport{}));
    FNom = chaine(*nomPrenom, "Nom", true, 30);
    FPrenom = chaine(*nomPrenom, "Prenom", true, 30);
    if (FChamps.Contient(CR::trespLogin)) {
      FNewCAS = chaine(*this, "newCAS", false, 80);
      FIdCnx = chaine(*this, "Login", false, 80);
      TXiPublicationSurInternet* publication = ABase.XiPublicationSurInternet();
      const uint32_t longueur = publication ? publication->LongueurMotDePasse() : 0;
      FMdp = Sous(*this, std::make_unique<TChampImportMotDePasse>(cle("Mdp"), false, 50,
                                                                  longueur == 0 ? 8 : int32_t(longueur)));
    }
  } else {
    FNom = chaine(*this, "Nom", true, 30);
    FPrenom = chaine(*this, "Prenom", true, 30);
  }
  FCivilite = chaine(*this, "Civilite", false, 25);
  FProfession = chaine(*this, "Profession", false, 40);
  FSituation = chaine(*this, "Situation", false, 40);
  auto* coord = Sous(*this, std::make_unique<TChampImportExport>(cle("Coord"), false, TSousChampsImportExport{}));
  const char* nomsAdresses[] = {"AD1", "AD2", "AD3", "AD4"};
  for (int i = 0; i < 4; ++i) FAdresse[i] = chaine(*coord, nomsAdresses[i], false, 60);
  FCodePostal = chaine(*coord, "CP", false, 8);
  FVille = chaine(*coord, "Ville", false, 30);
  if (FChamps.Contient(CR::trespProvince)) FProvince = chaine(*coord, "Province", false, 30);
  FPays = chaine(*coord, "Pays", false, 30);
  FEmail = chaine(*coord, "Email", false, 100);
  const auto telephone = [&](const char* ANomChamp) {
    return Sous(*coord, std::make_unique<TChampImportTelephone>(cle(ANomChamp), false, 20));
  };
  FTelFixe = telephone("Fixe");
  FIndicatif = telephone("Indicatif");
  FPortable = telephone("Portable");
  FBureau = telephone("Bureau");
  FSMS = Sous(*coord, std::make_unique<TChampImportBoolean>(cle("SMS"), false));
  FCourrier = Sous(*coord, std::make_unique<TChampImportBoolean>(cle("Courrier"), false));
  if (FChamps.Contient(CR::trespParente)) FLienParente = chaine(*this, "Parente", false, 40);
}

bool TChampImportResponsable::ValeurEstRenseignee() const {
  return (FNom->ValeurEstRenseignee() && FPrenom->ValeurEstRenseignee()) || (FCas && FCas->ValeurEstRenseignee());
}

QString TChampImportResponsable::Valeur(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const {
  return ChampDonne(ACorresp, AChamp) ? Trim(AChamp->Val()) : QString();
}

void TChampImportResponsable::Journaliser(uint32_t ANumero, const QString& AColonne) const {
  if (FJournal) FJournal(ANumero, AColonne);
}

uint32_t TChampImportResponsable::ChercherOuCreerResponsable(const TCorrespondanceImport& ACorresp,
                                                            uint32_t ANumeroEleve, bool& AEstCree,
                                                            QStringList& AAutresCrees) {
  AEstCree = false;
  TBaseXiKS& base = *FBaseXi;
  TXiResponsable& responsables = *base.XiResponsable();
  const TRequetesResponsable& requetes = *base.Requetes().Responsable;
  // 1. the CAS login
  const QString cas = Valeur(ACorresp, FCas);
  if (!cas.isEmpty())
    if (const uint32_t trouve = requetes.ChercherResponsableParIdentifiantCAS(cas)) return trouve;
  // 2. the civility
  uint32_t civilite = 0;
  const bool civiliteDonnee = ChampDonne(ACorresp, FCivilite);
  if (civiliteDonnee) {
    bool cree = false;
    civilite = ChercherOuCreerCivilite(base, Valeur(ACorresp, FCivilite), cree);
    if (cree) AAutresCrees.append(QStringLiteral("Civilite"));
  }
  // 3. the whole identity, 4. the namesakes
  const QString nom = Valeur(ACorresp, FNom);
  const QString prenom = Valeur(ACorresp, FPrenom);
  const QString adresse1 = Valeur(ACorresp, FAdresse[0]);
  uint32_t trouve = responsables.NumeroParIdentite(nom, prenom, adresse1, civilite);
  if (!trouve) {
    TypeResponsable cle;
    cle.Nom = nom;
    cle.Prenoms = prenom;
    const TCardinalDynArray homonymes = responsables.IndexIdentite()->Numeros(cle, 2);
    const auto seul = [&](auto&& APredicat) -> uint32_t {
      uint32_t unique = 0;
      for (const uint32_t n : homonymes)
        if (APredicat(responsables.Lire(n))) {
          if (unique) return 0;
          unique = n;
        }
      return unique;
    };
    if (ANumeroEleve) {
      TXiRelationEleveResponsable& liens = *base.XiRelationEleveResponsable();
      uint32_t dernier = 0;
      for (const uint32_t n : homonymes) {
        if (!liens.NumeroParEleveEtResponsable(ANumeroEleve, n)) continue;
        dernier = n;
        if (responsables.Lire(n).NumeroCivilite == civilite) {
          trouve = n;
          break;
        }
      }
      if (!trouve) trouve = dernier;
    }
    if (!trouve && !adresse1.isEmpty())
      trouve = seul([&](const TypeResponsable& r) { return r.Adresse.Adresse1 == adresse1; });
    if (!trouve && civilite)
      trouve = seul([&](const TypeResponsable& r) { return r.NumeroCivilite == civilite; });
    if (!trouve && homonymes.size() == 1) trouve = homonymes.front();
  }
  // 5. a parent of another CAS login is never rebound
  if (trouve) return !cas.isEmpty() && requetes.GetAuthentifiantCASDeResponsable(trouve) != 0 ? 0 : trouve;
  // 6. a new parent
  TypeResponsable nouveau;
  nouveau.Nom = nom;
  nouveau.Prenoms = prenom;
  uint32_t cree = 0;
  if (!AppelProtege([&] { ServiceResponsable(base)->CreerSurModele(nouveau, cree); }) || cree == 0) return 0;
  AEstCree = true;
  return cree;
}

bool TChampImportResponsable::PoserCAS(uint32_t AResponsable, const QString& AActuel, const QString& ALogin) {
  const Ptr<IServiceResponsable> service = ServiceResponsable(*FBaseXi);
  if (!AActuel.isEmpty() && !AppelProtege([&] { service->ModifierIdentifiantCAS(AResponsable, TypeLoginChiffre{}); }))
    return false;
  if (AppelProtege([&] { service->ModifierIdentifiantCAS(AResponsable, LoginChiffre(ALogin)); })) {
    Journaliser(AResponsable, Parents_RS_ColIDCAS());
    return true;
  }
  // The previous login is put back: the parent is never left without one.
  if (!AActuel.isEmpty()) AppelProtege([&] { service->ModifierIdentifiantCAS(AResponsable, LoginChiffre(AActuel)); });
  return false;
}

bool TChampImportResponsable::MettreAJourResponsable(const TCorrespondanceImport& ACorresp, uint32_t AResponsable,
                                                     QStringList& AAutresCrees) {
  TBaseXiKS& base = *FBaseXi;
  if (!ResponsableDe(base, AResponsable)) return false;
  try {
    const TRequetesResponsable& requetes = *base.Requetes().Responsable;
    TRequetesVisuResponsable& visu = *base.RequetesVisu().Responsable;
    const Ptr<IServiceResponsable> service = ServiceResponsable(base);
    bool change = false;
    // 1. and 2. the CAS login
    const QString casActuel = visu.GetIdentifiantCAS(AResponsable);
    bool casPremier = true;
    const QString nouveauCAS = Valeur(ACorresp, FNewCAS);
    if (!nouveauCAS.isEmpty() && !LoginsEgaux(nouveauCAS, casActuel)) {
      casPremier = false;
      const uint32_t titulaire = requetes.ChercherResponsableParIdentifiantCAS(nouveauCAS);
      if ((titulaire && titulaire != AResponsable) || !PoserCAS(AResponsable, casActuel, nouveauCAS))
        AAutresCrees.append(QStringLiteral("ErrIdCAS"));
      else
        change = true;
    }
    const QString cas = Valeur(ACorresp, FCas);
    if (casPremier && FNewCAS && !cas.isEmpty() && casActuel.isEmpty()) {
      if (PoserCAS(AResponsable, QString(), cas))
        change = true;
      else
        AAutresCrees.append(QStringLiteral("ErrIdCAS"));
    }
    // 3. the connection login
    const QString login = Valeur(ACorresp, FIdCnx);
    if (!login.isEmpty() && !LoginsEgaux(login, visu.GetLogin(AResponsable))) {
      if (!AppelProtege([&] { service->ModifierIdentifiantConnexion(AResponsable, LoginChiffre(login)); })) return false;
      Journaliser(AResponsable, Parents_RS_ColIDCNX());
      change = true;
    }
    // 4. the password, compared through the stored enciphered form
    if (ChampDonne(ACorresp, FMdp)) {
      TXiAuthentifiant& logins = *base.XiAuthentifiant();
      const uint32_t ligne = requetes.GetAuthentifiantDeResponsable(AResponsable);
      const bool identique = ligne && logins.ArticleExiste(ligne) && logins.Lire(ligne).MotDePasse.EgalAValeurEnClair(FMdp->Val());
      if (!identique) {
        TypeMotDePasseChiffre motDePasse;
        motDePasse.SetValeurEnClair(FMdp->Val());
        const uint32_t un[] = {AResponsable};
        Ptr<IResultat> resultat;
        if (!AppelProtege([&] {
              resultat = service->ModifierMotDePasseDuTableau(un, motDePasse, true,
                                                              TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }) ||
            (resultat && resultat->EstErreur()))
          return false;
        Journaliser(AResponsable, QStringLiteral("Mdp"));
        change = true;
      }
    }
    // 5. the references named
    const auto reference = [&](const TChampImportString* AChamp, const char* AEntite, auto&& AChercherOuCreer,
                               uint32_t& ANumero) {
      const QString texte = Valeur(ACorresp, AChamp);
      if (texte.isEmpty()) return false;
      bool cree = false;
      ANumero = AChercherOuCreer(base, texte, cree);
      if (cree) AAutresCrees.append(QString::fromLatin1(AEntite));
      return ANumero != 0;
    };
    uint32_t civilite = 0, profession = 0, situation = 0, lieu = 0, province = 0, pays = 0;
    const bool aCivilite = reference(FCivilite, "Civilite", &ChercherOuCreerCivilite, civilite);
    const bool aProfession = reference(FProfession, "Profession", &ChercherOuCreerProfession, profession);
    const bool aSituation = reference(FSituation, "Situation", &ChercherOuCreerSituation, situation);
    const bool aLieu = reference(FVille, "Lieu", &ChercherOuCreerLieu, lieu);
    const bool aProvince = reference(FProvince, "Province", &ChercherOuCreerProvince, province);
    const bool aPays = reference(FPays, "Pays", &ChercherOuCreerPays, pays);
    // 6. the record, written once when a value given differs
    TypeResponsable r = base.XiResponsable()->Lire(AResponsable);
    bool ecrire = false;
    const auto texte = [&](const TChampImportString* AChamp, QString& ACible) {
      const QString v = Valeur(ACorresp, AChamp);
      if (v.isEmpty() || v == ACible) return;
      ACible = v;
      ecrire = true;
    };
    const auto numero = [&](bool ADonne, uint32_t AValeur, uint32_t& ACible) {
      if (!ADonne || AValeur == ACible) return;
      ACible = AValeur;
      ecrire = true;
    };
    const auto booleen = [&](const TChampImportBoolean* AChamp, Boolean& ACible) {
      if (!ACorresp.ConcerneChamp(AChamp) || AChamp->Val() == bool(ACible)) return;
      ACible = AChamp->Val();
      ecrire = true;
    };
    texte(FNom, r.Nom);
    texte(FPrenom, r.Prenoms);
    texte(FAdresse[0], r.Adresse.Adresse1);
    texte(FAdresse[1], r.Adresse.Adresse2);
    texte(FAdresse[2], r.Adresse.Adresse3);
    texte(FAdresse[3], r.Adresse.Adresse4);
    texte(FCodePostal, r.Adresse.CodePostal);
    numero(aLieu, lieu, r.Adresse.Ville);
    numero(aProvince, province, r.Adresse.NumeroProvince);
    numero(aPays, pays, r.Adresse.NumeroPays);
    numero(aCivilite, civilite, r.NumeroCivilite);
    numero(aProfession, profession, r.NumeroProfession);
    numero(aSituation, situation, r.NumeroSituation);
    texte(FTelFixe, r.TelephoneFixe);
    texte(FIndicatif, r.TelephonePortable.Indicatif);
    texte(FPortable, r.TelephonePortable.Numero);
    texte(FBureau, r.TelephoneBureau);
    texte(FEmail, r.EMail);
    booleen(FSMS, r.SMSAutorise);
    booleen(FCourrier, r.DestinataireEnvoiInfo);
    if (ecrire) {
      if (!AppelProtege([&] { service->Modifier(AResponsable, r); })) return false;
      change = true;
    }
    return change;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

uint32_t TChampImportResponsable::ChercherOuCreerEtAssocierUnResponsable(const TCorrespondanceImport& ACorresp,
                                                                        uint32_t ANumeroEleve,
                                                                        QStringList& AAutresCrees, bool& AEstModifie,
                                                                        bool& AEstCree, uint32_t ANiveauRelation) {
  AEstModifie = false;
  AEstCree = false;
  TBaseXiKS& base = *FBaseXi;
  try {
    const uint32_t parent = ChercherOuCreerResponsable(ACorresp, ANumeroEleve, AEstCree, AAutresCrees);
    if (!parent) return 0;
    AEstModifie = MettreAJourResponsable(ACorresp, parent, AAutresCrees);
    const bool parenteDonnee = ChampDonne(ACorresp, FLienParente);
    uint32_t parente = 0;
    if (parenteDonnee) {
      bool cree = false;
      parente = ChercherOuCreerLienParente(base, Valeur(ACorresp, FLienParente), cree);
      if (cree) AAutresCrees.append(QStringLiteral("Parente"));
    }
    TXiRelationEleveResponsable& liens = *base.XiRelationEleveResponsable();
    const Ptr<IServiceRelationEleveResponsable> service = ServiceRelationEleveResponsable(base);
    TypeRelationEleveResponsable cle;
    cle.NumeroEleve = ANumeroEleve;
    cle.Niveau = ANiveauRelation;
    const TCardinalDynArray duNiveau = liens.IndexEleveNiveau()->Numeros(cle, 2);
    // A link keeps its kinship when the line names none.
    const auto ecrire = [&](uint32_t ALien, TypeRelationEleveResponsable ARelation) {
      if (parenteDonnee) ARelation.NumeroLienParente = parente;
      ARelation.NumeroResponsable = parent;
      ARelation.Niveau = ANiveauRelation;
      if (ALien) {
        const TypeRelationEleveResponsable avant = liens.Lire(ALien);
        if (avant.NumeroResponsable == ARelation.NumeroResponsable && avant.Niveau == ARelation.Niveau &&
            avant.NumeroLienParente == ARelation.NumeroLienParente)
          return;
        AppelProtege([&] { service->Modifier(ALien, ARelation); });
      } else {
        uint32_t cree = 0;
        AppelProtege([&] { service->CreerSurModele(ARelation, cree); });
      }
    };
    if (duNiveau.empty()) {
      const uint32_t existant = liens.NumeroParEleveEtResponsable(ANumeroEleve, parent);
      if (existant) {
        ecrire(existant, liens.Lire(existant));
      } else {
        TypeRelationEleveResponsable nouveau;
        nouveau.NumeroEleve = ANumeroEleve;
        ecrire(0, nouveau);
      }
    } else {
      ecrire(duNiveau.front(), liens.Lire(duNiveau.front()));
    }
    return parent;
  } catch (const Exception&) {
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

std::vector<TypeViewImportExportChamp> TChampImportResponsable::RemplacerRacineListeViewChamps(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable) {
  return TChampExportResponsable::RemplacerRacineListeViewChamps(ARacine, ASuffixe, ATable);
}

// ---------------------------------------------------------------------------
// The parents table

namespace {
std::vector<TypeViewImportExportChamp> VueTableParents() {
  const std::vector<TypeViewImportExportChamp> racine{{QStringLiteral("NUMERO"), Parents_RS_LibNUMERO(), 10},
                                                      {QStringLiteral("Parent"), Parents_RS_LibParent(), 0}};
  return TChampExportResponsable::RemplacerRacineListeViewChamps(QStringLiteral("Parent"), QString(), racine);
}
}  // namespace

KS_CLASSE_DEFINIE(TExportParent)

std::vector<TypeViewImportExportChamp> TExportParent::ConstruireListeViewChamps(bool) { return VueTableParents(); }

void TExportParent::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

void TExportParent::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  FNumero = Declarer(std::make_unique<TChampExportString>(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), false));
  FParent = Declarer(std::make_unique<TChampExportResponsable>(
      GetFXiBase(), TSetChampsResponsable{CR::trespProvince, CR::trespCAS, CR::trespLogin}, QString(),
      QStringLiteral("Parent")));
}

void TExportParent::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  FListeParents = GetFXiBase().XiResponsable()->IndexIdentite()->TousLesNumeros();
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeParents.size()));
    FProgression->SetValeur(0);
  }
}

bool TExportParent::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  if (FCptData >= int32_t(FListeParents.size())) return false;
  const uint32_t parent = FListeParents[std::size_t(FCptData)];
  ++FCptData;
  FNumero->SetVal(Format(QStringLiteral("%d"), FCptData));
  FParent->SetValeur(parent, 0);
  return true;
}

KS_CLASSE_DEFINIE(TImportParent)

std::vector<TypeViewImportExportChamp> TImportParent::ConstruireListeViewChamps(bool) { return VueTableParents(); }

void TImportParent::DeclarerChamps() {
  // Known before the base clears the automatic flag (the registry sets it
  // again for the run).
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TSetChampsResponsable champs{CR::trespProvince, CR::trespCAS};
  if (reserves) champs.Inclure(CR::trespLogin);
  FResp = Declarer(std::make_unique<TChampImportResponsable>(GetFXiBase(), champs, true, QString(), QStringLiteral("Parent")));
  FResp->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(QStringLiteral("Responsable"), ANumero, AColonne);
  });
}

void TImportParent::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
}

bool TImportParent::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  QStringList autres;
  bool cree = false;
  const uint32_t parent = FResp->ChercherOuCreerResponsable(ACorresp, 0, cree, autres);
  for (const QString& entite : autres) AjouterCreationEntite(entite, false);
  if (!parent) return false;
  if (cree) AjouterCreationEntite(QStringLiteral("Responsable"), true);
  autres.clear();
  const bool change = FResp->MettreAJourResponsable(ACorresp, parent, autres);
  if (change && !cree) AjouterModificationEntite(QStringLiteral("Responsable"), true);
  for (const QString& entite : autres) AjouterCreationEntite(entite, false);
  return true;
}

}  // namespace ks
