/*
 * Turns the records of teachers, students, parents, company contacts, internship masters and staff
 * into display texts: names, civilities, addresses, dates and logins. A getter takes a record
 * number, looks the row up with RangeeOuNil and gives an empty text when there is no row. Names go
 * through the class's FormaterNom, which resolves the civility number to its label, and then
 * through FormaterNomEtPrenom, which holds the numbered layouts. Address getters are written once
 * on the base class and rest on the AdresseDe of each class. Staff linked to a user account are
 * the exception: their name and civility come from the user base, not from their own row.
 */
#include "model/requetes/RequetesVisuIndividu.h"

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// LibelleDateEntree shows this for a student who has an entry in the resource but no entry date;
// it is read through RequetesVisuIndividu_RS_DebutDAnnee().
KS_CHAINE_RESSOURCE(RequetesVisuIndividu, DebutDAnnee, "Début d'année")

namespace {

using PAIV = TypeParametreAffichage;

// The first character of a non-empty text (a whole surrogate pair) in
// capitals under the user's locale.
QString InitialeIndividu(const QString& ATexte) {
  // A character outside the basic plane takes two UTF-16 units, so cutting after one would leave
  // half a character. The size test comes first so that ATexte[0] is read only when a second unit
  // exists.
  const qsizetype longueur = ATexte.size() > 1 && ATexte[0].isHighSurrogate() ? 2 : 1;
  return MajusculesUtilisateur(ATexte.left(longueur));
}

// The modes that put nothing before the name.
QString NomSansCiviliteIndividu(const QString& N, const QString& P, TypeModeNomEtPrenom AMode) {
  // With N "Durand" and P "Anne": 0 gives "Durand", 2 "Anne", 3 "Durand Anne", 5 "Durand A.", 7
  // "DA", 8 "A. Durand", 10 "Anne Durand". Some branches leave a blank at an end when one part is
  // empty; FormaterNomEtPrenom trims it, so call this function through it.
  switch (AMode) {
    case 0: return N;
    case 2:
    case 12:
    case 15: return P;
    case 3:
    case 16: return P.isEmpty() ? N : N + u' ' + P;
    case 5: return P.isEmpty() ? N : N + u' ' + InitialeIndividu(P) + u'.';
    case 7: {
      QString r;
      if (!N.isEmpty()) r += InitialeIndividu(N);
      if (!P.isEmpty()) r += InitialeIndividu(P);
      // A lone initial takes a point, two together do not: "D." without a first name, "DA" with
      // both.
      if (r.size() == 1) r += u'.';
      return r;
    }
    case 8: {
      QString r = P.isEmpty() ? QString() : InitialeIndividu(P) + u'.';
      // With an empty first name this gives " Durand"; the leading blank goes in the caller's
      // Trim.
      if (!N.isEmpty()) r += u' ' + N;
      return r;
    }
    case 10: return N.isEmpty() ? P : P + u' ' + N;
    // A mode with no layout here gives an empty text. The modes with a civility and mode 20 never
    // arrive here, because FormaterNomEtPrenom translates or answers them first.
    default: return QString();
  }
}

}  // namespace

// A mode with a civility is the same layout as a mode without one, with the civility put in front:
// 1 uses 0, 4 and 17 use 3, 6 uses 5, 9 uses 8, 11 uses 10. For "Mme", "Durand", "Anne" in mode 9,
// the inner mode 8 gives "A. Durand" and the result is "Mme A. Durand".
QString FormaterNomEtPrenom(const QString& ACivilite, const QString& ANom, const QString& APrenom,
                            TypeModeNomEtPrenom AMode, bool AAvecMode20) {
  // Has no initial value: each case must either set it or return, as mode 20 and the default do. A
  // new case that does neither would read it unset after the switch.
  TypeModeNomEtPrenom interieur;
  switch (AMode) {
    case 1: interieur = 0; break;
    case 4:
    case 17: interieur = 3; break;
    case 6: interieur = 5; break;
    case 9: interieur = 8; break;
    case 11: interieur = 10; break;
    // The first word of the first name alone: "Jean Paul" gives "Jean", while "Jean-Paul" stays
    // whole since only a blank cuts. The Trim before the search matters, as a leading blank would
    // otherwise be found at position 0 and leave nothing. Without AAvecMode20 the mode gives an
    // empty text; the students' FormaterNom passes true.
    case 20: {
      if (!AAvecMode20) return QString();
      QString prenom = Trim(APrenom);
      const qsizetype blanc = prenom.indexOf(u' ');
      if (blanc >= 0) prenom.truncate(blanc);
      return Trim(prenom);
    }
    default: return Trim(NomSansCiviliteIndividu(ANom, APrenom, AMode));
  }
  // Trimmed before the civility is added: mode 9 without a first name gives " Durand" inside,
  // which would put two blanks after "Mme".
  const QString nom = Trim(NomSansCiviliteIndividu(ANom, APrenom, interieur));
  // The outer Trim serves the case of an empty name, where "Mme " becomes "Mme".
  return Trim(ACivilite.isEmpty() ? nom : ACivilite + u' ' + nom);
}

// --- shared -------------------------------------------------------------------

#define KS_ADRESSE_VISU(Operation_, Expression_)                   \
  QString TRequetesVisuIndividu::Operation_(uint32_t ANumero) {   \
    const TypeAdresse* a = AdresseDe(ANumero);                     \
    return a ? (Expression_) : QString();                          \
  }
// The four lines and the postcode are texts held in the address itself; the town, province and
// country are numbers resolved through the shared tables. A null from AdresseDe gives an empty
// text, so a class without addresses only has to return null. ANumero is numbered as the concrete
// class numbers its records.
KS_ADRESSE_VISU(GetAdresse1, a->Adresse1)
KS_ADRESSE_VISU(GetAdresse2, a->Adresse2)
KS_ADRESSE_VISU(GetAdresse3, a->Adresse3)
KS_ADRESSE_VISU(GetAdresse4, a->Adresse4)
KS_ADRESSE_VISU(GetCodePostal, a->CodePostal)
KS_ADRESSE_VISU(GetVille, LibelleVille(a->Ville))
KS_ADRESSE_VISU(GetProvince, LibelleProvince(a->NumeroProvince))
KS_ADRESSE_VISU(GetPays, LibellePays(a->NumeroPays))
#undef KS_ADRESSE_VISU

QString TRequetesVisuIndividu::GetChampReserve(uint32_t) { return QString(); }

// An unknown civility number gives an empty text, which FormaterNomEtPrenom takes as no civility:
// the name then starts without a leading blank.
QString TRequetesVisuIndividu::LibelleCivilite(uint32_t ACivilite) const {
  const TypeCivilite* c = RangeeOuNil(FTables.Civilites, ACivilite);
  return c ? c->Nom : QString();
}

// Serves both the town of an address and a student's place of birth, which are numbers in the same
// table of places.
QString TRequetesVisuIndividu::LibelleVille(uint32_t ALieu) const {
  const TypeLieu* l = RangeeOuNil(FTables.Lieux, ALieu);
  return l ? l->Libelle : QString();
}

// Gives the country's name. A nationality is another field of the same row, read by
// LibelleNationalite.
QString TRequetesVisuIndividu::LibellePays(uint32_t APays) const {
  const TypePays* p = RangeeOuNil(FTables.Pays, APays);
  return p ? p->Nom : QString();
}

QString TRequetesVisuIndividu::LibelleProvince(uint32_t AProvince) const {
  const TypeProvince* p = RangeeOuNil(FTables.Provinces, AProvince);
  return p ? p->Nom : QString();
}

// Last step of the GetLogin and GetIdentifiantCAS methods: they find the account's number through
// their own queries, and this reads its login in clear. The result is readable text, so a caller
// should treat it as such. A number without an account row gives an empty text.
QString TRequetesVisuIndividu::LoginEnClair(TXiAuthentifiant& AAuthentifiants, uint32_t AAuthentifiant) {
  const TypeAuthentifiant* a = RangeeOuNil(AAuthentifiants, AAuthentifiant);
  return a ? a->Login.GetValeurEnClair() : QString();
}

// --- teachers -----------------------------------------------------------------

QString TRequetesVisuProfesseur::Libelle(uint32_t AProfesseur, const TypeParametresAffichage& AOptions,
                                         const QString& ASeparateur) const {
  // The parts come in a fixed order, whatever the options: code, civility, name, first name. With
  // all four asked and " - " as separator, the result is "DUR - Mme Durand Anne".
  const TypeRessource* r = RangeeOuNil(FRessources, AProfesseur);
  if (!r) return QString();
  const bool nomOuPrenom = AOptions.Contient(PAIV::PAI_Nom) || AOptions.Contient(PAIV::PAI_Prenom);
  QString texte;
  if (AOptions.Contient(PAIV::PAI_Code) && !r->Code.isEmpty()) {
    texte = r->Code;
    // The separator depends on which other parts are asked for, not on what they contain. A code
    // asked for alone stands without it.
    if (nomOuPrenom || AOptions.Contient(PAIV::PAI_Civilite)) texte += ASeparateur;
  }
  if (AOptions.Contient(PAIV::PAI_Civilite)) {
    const QString civilite = LibelleCivilite(r->NumeroCivilite);
    texte += civilite;
    // A civility that is empty or blank adds no extra blank before the name, nor does one shown
    // with neither name nor first name.
    if (!Trim(civilite).isEmpty() && nomOuPrenom) texte += u' ';
  }
  if (AOptions.Contient(PAIV::PAI_Nom)) {
    texte += AOptions.Contient(PAIV::PAI_EnMajuscule) ? MajusculesUtilisateur(r->Nom) : r->Nom;
    // Tests the whole text so far, so an empty name with nothing before it does not leave a blank
    // in front of the first name.
    if (!texte.isEmpty() && AOptions.Contient(PAIV::PAI_Prenom)) texte += u' ';
  }
  if (AOptions.Contient(PAIV::PAI_Prenom))
    texte += AOptions.Contient(PAIV::PAI_InitialeDuPrenom) ? TRequetesVisuRessources::InitialePrenom(r->Prenom)
                                                           : r->Prenom;
  // When the asked parts are all empty, the name stands in so that a list shows no blank entry:
  // asking only for the code of a teacher without one gives "Durand". The name is given as stored,
  // without PAI_EnMajuscule. PAI_SansValeurParDefaut keeps the empty text.
  return texte.isEmpty() && !AOptions.Contient(PAIV::PAI_SansValeurParDefaut) ? r->Nom : texte;
}

TCardinalDynArray TRequetesVisuProfesseur::TrierProfesseurs(std::span<const uint32_t> AProfesseurs,
                                                            const TypeParamsChampTri& ATri) const {
  return TrierRessourcesParCle(FRessources, AProfesseurs, ATri);
}

// For a caller that already holds the row; GetNomFormate does the lookup first and then calls
// this. The other classes are split the same way.
QString TRequetesVisuProfesseur::FormaterNom(const TypeRessource& AProfesseur, TypeModeNomEtPrenom AMode) const {
  return FormaterNomEtPrenom(LibelleCivilite(AProfesseur.NumeroCivilite), AProfesseur.Nom, AProfesseur.Prenom, AMode);
}

QString TRequetesVisuProfesseur::GetCivilite(uint32_t AProfesseur) {
  const TypeRessource* r = RangeeOuNil(FRessources, AProfesseur);
  return r ? LibelleCivilite(r->NumeroCivilite) : QString();
}

QString TRequetesVisuProfesseur::GetNomFormate(uint32_t AProfesseur, TypeModeNomEtPrenom AMode) {
  const TypeRessource* r = RangeeOuNil(FRessources, AProfesseur);
  return r ? FormaterNom(*r, AMode) : QString();
}

// The CAS account and the login account are found by two separate queries, so one can be empty
// while the other is filled.
QString TRequetesVisuProfesseur::GetIdentifiantCAS(uint32_t AProfesseur) const {
  return LoginEnClair(FAuthentifiants, FRequetesProfesseurs.GetAuthentifiantCASDeProfesseur(AProfesseur));
}

QString TRequetesVisuProfesseur::GetLogin(uint32_t AProfesseur) const {
  return LoginEnClair(FAuthentifiants, FRequetesProfesseurs.GetAuthentifiantDeProfesseur(AProfesseur));
}

QString TRequetesVisuProfesseur::GetAutorisation(uint32_t AProfesseur) const {
  const TypeAutorisationProfesseur* a =
      RangeeOuNil(FAutorisations, FRequetesProfesseurs.GetNumeroAutorisation(AProfesseur));
  return a ? a->Libelle : QString();
}

// Points into the row that was looked up, not to a copy: use it at once, as the address getters
// do, and do not keep it across a change to the table.
const TypeAdresse* TRequetesVisuProfesseur::AdresseDe(uint32_t AProfesseur) const {
  const TypeRessource* r = RangeeOuNil(FRessources, AProfesseur);
  return r ? &r->Adresse : nullptr;
}

// --- students -----------------------------------------------------------------

QString TRequetesVisuEleve::Libelle(uint32_t AEleve, const TypeParametresAffichage& AOptions) const {
  // The order is civility, name, first name, national number, identifier. With name, first name
  // and identifier asked, the result is "Durand Anne - E12".
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  if (!e) return QString();
  QString texte;
  if (AOptions.Contient(PAIV::PAI_Civilite)) {
    const QString civilite = LibelleCivilite(e->NumeroCivilite);
    if (!civilite.isEmpty()) texte = civilite + u' ';
  }
  const bool numeroNational = AOptions.Contient(PAIV::PAI_NumeroNational);
  const bool identifiant = AOptions.Contient(PAIV::PAI_Identifiant);
  // True when at least one number is asked for and every number asked for is empty. The name is
  // then shown even without PAI_Nom, so that the student can still be recognised. With both asked
  // and only the identifier filled, it is false and the identifier stands alone.
  const bool numerosVides = (numeroNational || identifiant) && (!numeroNational || e->NumeroNational.isEmpty()) &&
                            (!identifiant || e->Identifiant.isEmpty());
  if (AOptions.Contient(PAIV::PAI_Nom) || numerosVides)
    texte += AOptions.Contient(PAIV::PAI_EnMajuscule) ? MajusculesUtilisateur(e->Nom) : e->Nom;
  if (!texte.isEmpty()) texte += u' ';
  if (AOptions.Contient(PAIV::PAI_Prenom))
    texte += AOptions.Contient(PAIV::PAI_InitialeDuPrenom) ? TRequetesVisuRessources::InitialePrenom(e->Prenom)
                                                           : e->Prenom;
  const auto ajouterNumero = [&](const QString& ANumero) {
    // The separator needs text on both sides: a number that comes first has none before it, and an
    // empty number adds nothing.
    if (!texte.isEmpty() && !ANumero.isEmpty()) texte += QStringLiteral(" - ");
    texte += ANumero;
  };
  if (numeroNational) ajouterNumero(e->NumeroNational);
  if (identifiant) ajouterNumero(e->Identifiant);
  // Reached with an empty text when, for instance, only the first name is asked for and the
  // student has none.
  return texte.isEmpty() && !AOptions.Contient(PAIV::PAI_SansValeurParDefaut) ? e->Nom : texte;
}

// Sorts copies: each student's sort fields are read once into an article, then the articles are
// compared on AChamp, so comparisons do not go back to the table. Articles follow the input
// positions, so a number given twice gets two articles.
TCardinalDynArray TRequetesVisuEleve::TrierEleves(std::span<const uint32_t> AEleves, TypeParamChampTri AChamp) const {
  if (AEleves.empty()) return {};
  std::vector<TypeArticlePourTri> articles(AEleves.size());
  for (size_t i = 0; i < AEleves.size(); ++i) RemplirArticlePourTri(AEleves[i], articles[i]);
  return TrierArticlesPourTri(articles, TComparerArticlePourTri(AChamp));
}

void TRequetesVisuEleve::RemplirArticlePourTri(uint32_t AEleve, TypeArticlePourTri& AArticle) const {
  // Emptied before the lookup, so that a missing student leaves a blank article rather than fields
  // from an earlier use of the same object.
  ViderArticlePourTri(AArticle);
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  if (!e) return;
  AArticle.Genre = TypeCategorieRessource::CR_Etudiants;
  AArticle.Numero = AEleve;
  AArticle.Nom = e->Nom;
  AArticle.Prenom = e->Prenom;
  AArticle.NumeroNational = e->NumeroNational;
  AArticle.Identifiant = e->Identifiant;
}

QString TRequetesVisuEleve::FormaterNom(const TypeEleve& AEleve, TypeModeNomEtPrenom AMode) const {
  // The true allows mode 20, the first word of the first name alone.
  return FormaterNomEtPrenom(LibelleCivilite(AEleve.NumeroCivilite), AEleve.Nom, AEleve.Prenom, AMode, true);
}

QString TRequetesVisuEleve::GetCivilite(uint32_t AEleve) {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  return e ? LibelleCivilite(e->NumeroCivilite) : QString();
}

QString TRequetesVisuEleve::GetNomFormate(uint32_t AEleve, TypeModeNomEtPrenom AMode) {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  return e ? FormaterNom(*e, AMode) : QString();
}

QString TRequetesVisuEleve::GetIdentifiant(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  return e ? e->Identifiant : QString();
}

QString TRequetesVisuEleve::GetNumeroNational(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  return e ? e->NumeroNational : QString();
}

QString TRequetesVisuEleve::LibelleDateNaissance(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  // A date of zero or less counts as not filled in and shows nothing, rather than the day that
  // zero stands for.
  return e && e->InfoNaissance.Date > 0 ? DateToStr(e->InfoNaissance.Date, FormatSettingsUtilisateur()) : QString();
}

QString TRequetesVisuEleve::LibelleDateNaissanceSeparateur(uint32_t AEleve, const QString& ASeparateur) const {
  QString date = LibelleDateNaissance(AEleve);
  // Works on the text already written in the user's format and touches slashes only: with "-",
  // "05/09/2004" becomes "05-09-2004", while "05.09.2004" stays as it is. Asking for "/" needs no
  // replacement.
  if (ASeparateur != QStringLiteral("/")) date.replace(u'/', ASeparateur);
  return date;
}

QString TRequetesVisuEleve::LibelleLieuNaissance(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  return e ? LibelleVille(e->InfoNaissance.NumeroLieu) : QString();
}

QString TRequetesVisuEleve::LibelleNationalite(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  // Two lookups in a row, the second made only if the student exists. The student holds a country
  // number, and the text shown is that country's Nationalite, not its Nom.
  const TypePays* p = e ? RangeeOuNil(FTables.Pays, e->InfoNaissance.Nationalite) : nullptr;
  return p ? p->Nationalite : QString();
}

QString TRequetesVisuEleve::LibelleModaliteAdmission(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  // The admission mode belongs to the student's data for the year (InfoAnnee), as a number in its
  // own table.
  const TypeModaliteAdmission* m = e ? RangeeOuNil(FModalites, e->InfoAnnee.NumeroModaliteAdmission) : nullptr;
  return m ? m->Libelle : QString();
}

QString TRequetesVisuEleve::LibelleDateEntree(uint32_t AEleve, uint32_t ARessource) const {
  // Separates two cases a date alone cannot: no entry of the student in the resource, which shows
  // nothing, and an entry without a date, which shows "Début d'année".
  bool existe = false;
  const TDateTime date = FRelations.DateEntreeMaxParEleveEtRessource(AEleve, ARessource, existe);
  if (!existe) return QString();
  return date > 0 ? DateToStr(date, FormatSettingsUtilisateur()) : RequetesVisuIndividu_RS_DebutDAnnee();
}

QString TRequetesVisuEleve::LibelleDateSortie(uint32_t AEleve, uint32_t ARessource) const {
  // No flag here, unlike the entry date: a date of zero or less shows nothing and has no words of
  // its own.
  const TDateTime date = FRelations.DateSortieMaxParEleveEtRessource(AEleve, ARessource);
  return date > 0 ? DateToStr(date, FormatSettingsUtilisateur()) : QString();
}

QString TRequetesVisuEleve::GetIdentifiantCAS(uint32_t AEleve) const {
  return LoginEnClair(FAuthentifiants, FRequetesEleves.GetAuthentifiantCASDEleve(AEleve));
}

QString TRequetesVisuEleve::GetLogin(uint32_t AEleve) const {
  return LoginEnClair(FAuthentifiants, FRequetesEleves.GetAuthentifiantDEleve(AEleve));
}

const TypeAdresse* TRequetesVisuEleve::AdresseDe(uint32_t AEleve) const {
  const TypeEleve* e = RangeeOuNil(FEleves, AEleve);
  return e ? &e->Adresse : nullptr;
}

// --- parents ------------------------------------------------------------------

QString TRequetesVisuResponsable::FormaterNom(const TypeResponsable& AResponsable, TypeModeNomEtPrenom AMode) const {
  return FormaterNomEtPrenom(LibelleCivilite(AResponsable.NumeroCivilite), AResponsable.Nom, AResponsable.Prenoms,
                             AMode);
}

QString TRequetesVisuResponsable::GetCivilite(uint32_t AResponsable) {
  const TypeResponsable* r = RangeeOuNil(FResponsables, AResponsable);
  return r ? LibelleCivilite(r->NumeroCivilite) : QString();
}

QString TRequetesVisuResponsable::GetNomFormate(uint32_t AResponsable, TypeModeNomEtPrenom AMode) {
  const TypeResponsable* r = RangeeOuNil(FResponsables, AResponsable);
  return r ? FormaterNom(*r, AMode) : QString();
}

QString TRequetesVisuResponsable::GetIdentifiantCAS(uint32_t AResponsable) const {
  return LoginEnClair(FAuthentifiants, FRequetesResponsable.GetAuthentifiantCASDeResponsable(AResponsable));
}

QString TRequetesVisuResponsable::GetLogin(uint32_t AResponsable) const {
  return LoginEnClair(FAuthentifiants, FRequetesResponsable.GetAuthentifiantDeResponsable(AResponsable));
}

const TypeAdresse* TRequetesVisuResponsable::AdresseDe(uint32_t AResponsable) const {
  const TypeResponsable* r = RangeeOuNil(FResponsables, AResponsable);
  return r ? &r->Adresse : nullptr;
}

// --- companies and internship masters ----------------------------------------

QString TRequetesVisuEntreprise::FormaterNom(const TypeEntreprise& AEntreprise, TypeModeNomEtPrenom AMode) const {
  // The person named is the contact stored inside the company's row, so the number passed to this
  // class's getters is the company's. GetCivilite reads the same contact.
  const TypeResponsableEntreprise& contact = AEntreprise.Responsable;
  return FormaterNomEtPrenom(LibelleCivilite(contact.NumeroCivilite), contact.Nom, contact.Prenoms, AMode);
}

QString TRequetesVisuEntreprise::GetCivilite(uint32_t AEntreprise) {
  const TypeEntreprise* e = RangeeOuNil(FEntreprises, AEntreprise);
  return e ? LibelleCivilite(e->Responsable.NumeroCivilite) : QString();
}

QString TRequetesVisuEntreprise::GetNomFormate(uint32_t AEntreprise, TypeModeNomEtPrenom AMode) {
  const TypeEntreprise* e = RangeeOuNil(FEntreprises, AEntreprise);
  return e ? FormaterNom(*e, AMode) : QString();
}

const TypeAdresse* TRequetesVisuEntreprise::AdresseDe(uint32_t AEntreprise) const {
  const TypeEntreprise* e = RangeeOuNil(FEntreprises, AEntreprise);
  // The company's own address, not one belonging to its contact.
  return e ? &e->Adresse : nullptr;
}

QString TRequetesVisuMaitreDeStage::FormaterNom(const TypeMaitreDeStage& AMaitre, TypeModeNomEtPrenom AMode) const {
  return FormaterNomEtPrenom(LibelleCivilite(AMaitre.NumeroCivilite), AMaitre.Nom, AMaitre.Prenoms, AMode);
}

QString TRequetesVisuMaitreDeStage::GetCivilite(uint32_t AMaitre) {
  const TypeMaitreDeStage* m = RangeeOuNil(FMaitres, AMaitre);
  return m ? LibelleCivilite(m->NumeroCivilite) : QString();
}

QString TRequetesVisuMaitreDeStage::NomMaitreDeStage(uint32_t AMaitre, TypeModeNomEtPrenom AMode) const {
  const TypeMaitreDeStage* m = RangeeOuNil(FMaitres, AMaitre);
  return m ? FormaterNom(*m, AMode) : QString();
}

const TypeAdresse* TRequetesVisuMaitreDeStage::AdresseDe(uint32_t AMaitre) const {
  const TypeMaitreDeStage* m = RangeeOuNil(FMaitres, AMaitre);
  // An internship master's address is that of the company he is attached to, found through
  // NumeroEntreprise. A missing master or a missing company both end in null, hence in empty
  // address texts.
  const TypeEntreprise* e = m ? RangeeOuNil(FEntreprises, m->NumeroEntreprise) : nullptr;
  return e ? &e->Adresse : nullptr;
}

// --- staff --------------------------------------------------------------------

QString TRequetesVisuPersonnel::FormaterNom(const TypePersonnel& APersonnel, TypeModeNomEtPrenom AMode) const {
  return FormaterNomEtPrenom(LibelleCivilite(APersonnel.NumeroCivilite), APersonnel.Nom, APersonnel.Prenoms, AMode);
}

QString TRequetesVisuPersonnel::FormaterNomUtilisateur(const QString& ACivilite, const QString& ANom,
                                                       const QString& APrenom, TypeModeNomEtPrenom AMode) {
  // Takes texts rather than a row because a user's name and civility come from the user base,
  // where the civility is already a label and needs no lookup in this base's tables.
  return FormaterNomEtPrenom(ACivilite, ANom, APrenom, AMode);
}

// Has three outcomes, and callers must tell them apart. NoTableExterne 0 gives false: the person's
// own fields apply. NoTableExterne 12 with a copy whose NoOriginal is 40 gives true and 40: the
// user base applies. NoTableExterne 12 without such a copy gives true and 0: the link is broken,
// and callers show nothing rather than fall back on the row's own fields.
bool TRequetesVisuPersonnel::UtilisateurLie(const TypePersonnel& APersonnel, uint32_t& AUtilisateur) const {
  AUtilisateur = 0;
  if (APersonnel.NoTableExterne == 0) return false;
  if (const TypeCopieUtilisateur* copie = RangeeOuNil(FCopies, APersonnel.NoTableExterne))
    AUtilisateur = copie->NoOriginal;
  return true;
}

QString TRequetesVisuPersonnel::GetCivilite(uint32_t APersonnel) {
  const TypePersonnel* p = RangeeOuNil(FPersonnels, APersonnel);
  if (!p) return QString();
  uint32_t utilisateur = 0;
  if (!UtilisateurLie(*p, utilisateur)) return LibelleCivilite(p->NumeroCivilite);
  // Both the manager and its user base may be absent, and a linked person then has an empty text.
  IBaseUtilisateurs* base = FGestion ? FGestion->BaseUtilisateurs() : nullptr;
  QString nom, prenom;
  // Here the call serves only to check that the user can be read; nom and prenom are not used. It
  // makes the civility empty under the same conditions as the name in GetNomFormate. The order of
  // the tests matters, as base must be checked before it is called.
  if (!base || utilisateur == 0 || !base->NomEtPrenomUtilisateur(utilisateur, nom, prenom)) return QString();
  return base->CiviliteUtilisateur(utilisateur);
}

QString TRequetesVisuPersonnel::GetNomFormate(uint32_t APersonnel, TypeModeNomEtPrenom AMode) {
  const TypePersonnel* p = RangeeOuNil(FPersonnels, APersonnel);
  if (!p) return QString();
  uint32_t utilisateur = 0;
  // A person without a link is formatted from the row itself, like the other classes.
  if (!UtilisateurLie(*p, utilisateur)) return FormaterNom(*p, AMode);
  IBaseUtilisateurs* base = FGestion ? FGestion->BaseUtilisateurs() : nullptr;
  QString nom, prenom;
  // On success the call fills nom and prenom for the line below; on failure they are not used.
  if (!base || utilisateur == 0 || !base->NomEtPrenomUtilisateur(utilisateur, nom, prenom)) return QString();
  return FormaterNomUtilisateur(base->CiviliteUtilisateur(utilisateur), nom, prenom, AMode);
}

QString TRequetesVisuPersonnel::GetIdentifiantCAS(uint32_t APersonnel) const {
  // The account is looked up from the staff number itself; UtilisateurLie plays no part here,
  // unlike for the name and civility.
  return LoginEnClair(FAuthentifiants, FRequetesPersonnel.GetAuthentifiantCASDePersonnel(APersonnel));
}

QString TRequetesVisuPersonnel::GetLogin(uint32_t APersonnel) const {
  return LoginEnClair(FAuthentifiants, FRequetesPersonnel.GetAuthentifiantDePersonnel(APersonnel));
}

// Staff have no address to show: null makes all eight address getters of the base class return an
// empty text for them.
const TypeAdresse* TRequetesVisuPersonnel::AdresseDe(uint32_t) const { return nullptr; }

KS_CLASSE_DEFINIE(TRequetesVisuIndividu)
KS_CLASSE_DEFINIE(TRequetesVisuProfesseur)
KS_CLASSE_DEFINIE(TRequetesVisuEleve)
KS_CLASSE_DEFINIE(TRequetesVisuResponsable)
KS_CLASSE_DEFINIE(TRequetesVisuEntreprise)
KS_CLASSE_DEFINIE(TRequetesVisuMaitreDeStage)
KS_CLASSE_DEFINIE(TRequetesVisuPersonnel)

}  // namespace ks
