#include "model/stockage/NetTableKS_Eleve.h"

#include "core/objects/ChainesRessources.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TypesParametres.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_Eleve, TableHistoriqueDuGenreInexistant, "Table historique non prise en charge")

namespace net_table_eleve {

constexpr auto cToleranteNTE = TypeRegleReference::RR_Tolerante;
constexpr auto cOptionnelleNTE = TypeRegleReference::RR_Optionnelle;
constexpr auto cObligatoireNTE = TypeRegleReference::RR_Obligatoire;

// The table the base's accessor gives (nil without a planning base).
template <class A>
TXiClientServeur_* TableNTE(const TNetXiKS& ADescripteur, A AAcces) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  return base ? (base->*AAcces)() : nullptr;
}

void AjouterErreurNTE(Ptr<IResultat>& AErreur, const QString& AMessage) {
  const Ptr<IResultat> erreur = Nouveau<TErreur>(AMessage);
  if (!AErreur) AErreur = erreur;
  else AErreur->AjouterResultat(erreur.get());
}

// The fields an older student record shares with the current one, copied.
template <class A>
void CopierCommunNTE(const A& AAncien, TypeNetEleve& AEnr) {
  AEnr.Ident = AAncien.Ident;
  AEnr.Identifiant = AAncien.Identifiant;
  AEnr.IdentCivilite = AAncien.IdentCivilite;
  AEnr.Nom = AAncien.Nom;
  AEnr.NomJF = AAncien.NomJF;
  AEnr.Prenom = AAncien.Prenom;
  AEnr.Adresse = AAncien.Adresse;
  AEnr.Telephone = AAncien.Telephone;
  AEnr.NumeroNational = AAncien.NumeroNational;
  AEnr.InfoNaissance = AAncien.InfoNaissance;
  AEnr.InfoAnnee = AAncien.InfoAnnee;
  AEnr.Email = AAncien.Email;
  AEnr.EstPublie = AAncien.EstPublie;
  AEnr.IdentProprietaire = AAncien.IdentProprietaire;
  AEnr.AvecReceptionSMS = AAncien.AvecReceptionSMS;
  AEnr.DestinataireEnvoiInfo = AAncien.DestinataireEnvoiInfo;
}

// Whether AGenre is one of the two kinds of its side (AEleve: the
// students', else the promotions').
bool GenreDuCoteNTE(TypeGenreTableHistorique AGenre, bool AEleve) {
  return AEleve ? (AGenre == TypeGenreTableHistorique::TH_Eleve || AGenre == TypeGenreTableHistorique::TH_EleveHistorique)
                : (AGenre == TypeGenreTableHistorique::TH_Promo || AGenre == TypeGenreTableHistorique::TH_PromoHistorique);
}

}  // namespace net_table_eleve

using namespace net_table_eleve;

// --- students: reading -----------------------------------------------------------------

void LireEleveKS(const TNetXiKS& ADescripteur, const TypeNetEleve& AEnr, TypeEleve& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto lire = [&](auto AAcces, uint32_t AIdent) {
    return IdentEnNumero(TableNTE(ADescripteur, AAcces), AIdent, cToleranteNTE, AErreur, convertie);
  };
  ARecord.Ident = AEnr.Ident;
  ARecord.Identifiant = AEnr.Identifiant;
  ARecord.NumeroCivilite = lire(&TBaseXiKS::XiCivilite, AEnr.IdentCivilite);
  ARecord.Nom = AEnr.Nom;
  ARecord.NomJF = AEnr.NomJF;
  ARecord.Prenom = AEnr.Prenom;
  if (base) TAdresseNetHelper::NetAdresseToAdresse(base, convertie, AErreur, ARecord.Adresse, AEnr.Adresse);
  else ARecord.Adresse = TypeAdresse{};
  ARecord.Telephone.Fixe = AEnr.Telephone.Fixe;
  ARecord.Telephone.Portable.Indicatif = NormaliserIndicatif(AEnr.Telephone.Portable.Indicatif);
  ARecord.Telephone.Portable.Numero = AEnr.Telephone.Portable.Numero;
  ARecord.NumeroNational = AEnr.NumeroNational;
  ARecord.NumeroSecuriteS = AEnr.NumeroSecuriteS;
  ARecord.CleSecuriteS = AEnr.CleSecuriteS;
  ARecord.Commentaire = AEnr.Commentaire;
  ARecord.NumeroAssurance = lire(&TBaseXiKS::XiAssurance, AEnr.IdentAssurance);
  ARecord.NumeroMutuelle = lire(&TBaseXiKS::XiMutuelle, AEnr.IdentMutuelle);
  ARecord.Cotisation = AEnr.Cotisation;
  ARecord.MotifCotisation = lire(&TBaseXiKS::XiMotifCotisation, AEnr.IdentMotifCotisation);
  ARecord.NumeroContrat = AEnr.NumeroContrat;
  ARecord.InfoNaissance.Date = AEnr.InfoNaissance.Date;
  ARecord.InfoNaissance.NumeroLieu = lire(&TBaseXiKS::XiLieu, AEnr.InfoNaissance.IdentLieu);
  ARecord.InfoNaissance.Nationalite = lire(&TBaseXiKS::XiPays, AEnr.InfoNaissance.IdentPays);
  ARecord.InfoNaissance.Sexe = AEnr.InfoNaissance.Sexe;
  ARecord.InfoAnnee.Redoublant = AEnr.InfoAnnee.Redoublant;
  ARecord.InfoAnnee.Cursus = AEnr.InfoAnnee.Cursus;
  ARecord.InfoAnnee.NumeroModaliteAdmission = lire(&TBaseXiKS::XiModaliteAdmission, AEnr.InfoAnnee.IdentModaliteAdmission);
  ARecord.Email = AEnr.Email;
  ARecord.EstPublie = AEnr.EstPublie;
  ARecord.Proprietaire = lire(&TBaseXiKS::XiCopieUtilisateur, AEnr.IdentProprietaire);
  ARecord.AvecReceptionSMS = AEnr.AvecReceptionSMS;
  ARecord.DestinataireEnvoiInfo = AEnr.DestinataireEnvoiInfo;
  ARecord.NumeroPhoto = lire(&TBaseXiKS::XiFichierExterne, AEnr.IdentPhoto);
}

void TNetEleve::ConvertirLecture(const TypeNetEleve& AEnregistrement, TypeEleve& ARecord, Ptr<IResultat>& AErreur) {
  LireEleveKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetEleveAvant_12_0_0::ConvertirLecture(const TypeNetEleveAvant_12_0_0& AEnregistrement, TypeEleve& ARecord,
                                             Ptr<IResultat>& AErreur) {
  TypeNetEleve e;
  CopierCommunNTE(AEnregistrement, e);
  e.IdentPhoto = AEnregistrement.IdentPhoto;
  LireEleveKS(*this, e, ARecord, AErreur);
}

void TNetEleveAvant_11_0_0::ConvertirLecture(const TypeNetEleveAvant_11_0_0& AEnregistrement, TypeEleve& ARecord,
                                             Ptr<IResultat>& AErreur) {
  TypeNetEleve e;
  CopierCommunNTE(AEnregistrement, e);
  LireEleveKS(*this, e, ARecord, AErreur);
  if (!ActionIdentifiants) return;
  try {
    ActionIdentifiants->SetInfos(AEnregistrement.IdentifiantConnexion, AEnregistrement.IdentifiantCAS,
                                 AEnregistrement.MotDePasse);
  } catch (const Exception& ex) {
    // The row keeps no login; the reading goes on.
    AjouterErreurNTE(AErreur, ex.Message());
  }
}

// --- students: writing -------------------------------------------------------------------

void TNetEleve::ConvertirEcriture(const TypeEleve& ARecord, uint32_t, bool, TypeNetEleve& AEnr,
                                  Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto ecrire = [&](auto AAcces, uint32_t ANumero, TypeRegleReference ARegle) {
    return NumeroEnIdent(TableNTE(*this, AAcces), ANumero, ARegle, AErreur, convertie);
  };
  AEnr.Ident = ARecord.Ident;
  AEnr.Identifiant = ARecord.Identifiant;
  AEnr.IdentCivilite = ecrire(&TBaseXiKS::XiCivilite, ARecord.NumeroCivilite, cObligatoireNTE);
  AEnr.Nom = ARecord.Nom;
  AEnr.NomJF = ARecord.NomJF;
  AEnr.Prenom = ARecord.Prenom;
  if (base) TAdresseNetHelper::AdresseToNetAdresse(base, convertie, AErreur, AEnr.Adresse, ARecord.Adresse);
  AEnr.Telephone.Fixe = ARecord.Telephone.Fixe;
  AEnr.Telephone.Portable.Indicatif = ARecord.Telephone.Portable.Indicatif;
  AEnr.Telephone.Portable.Numero = ARecord.Telephone.Portable.Numero;
  AEnr.NumeroNational = ARecord.NumeroNational;
  AEnr.NumeroSecuriteS = ARecord.NumeroSecuriteS;
  AEnr.CleSecuriteS = ARecord.CleSecuriteS;
  AEnr.Commentaire = ARecord.Commentaire;
  AEnr.Cotisation = ARecord.Cotisation;
  AEnr.NumeroContrat = ARecord.NumeroContrat;
  AEnr.IdentAssurance = ecrire(&TBaseXiKS::XiAssurance, ARecord.NumeroAssurance, cObligatoireNTE);
  AEnr.IdentMutuelle = ecrire(&TBaseXiKS::XiMutuelle, ARecord.NumeroMutuelle, cObligatoireNTE);
  AEnr.IdentMotifCotisation = ecrire(&TBaseXiKS::XiMotifCotisation, ARecord.MotifCotisation, cObligatoireNTE);
  AEnr.InfoNaissance.Date = ARecord.InfoNaissance.Date;
  AEnr.InfoNaissance.IdentLieu = ecrire(&TBaseXiKS::XiLieu, ARecord.InfoNaissance.NumeroLieu, cOptionnelleNTE);
  AEnr.InfoNaissance.IdentPays = ecrire(&TBaseXiKS::XiPays, ARecord.InfoNaissance.Nationalite, cOptionnelleNTE);
  AEnr.InfoNaissance.Sexe = ARecord.InfoNaissance.Sexe;
  AEnr.InfoAnnee.Redoublant = ARecord.InfoAnnee.Redoublant;
  AEnr.InfoAnnee.Cursus = ARecord.InfoAnnee.Cursus;
  AEnr.InfoAnnee.IdentModaliteAdmission =
      ecrire(&TBaseXiKS::XiModaliteAdmission, ARecord.InfoAnnee.NumeroModaliteAdmission, cOptionnelleNTE);
  AEnr.Email = ARecord.Email;
  AEnr.EstPublie = ARecord.EstPublie;
  AEnr.IdentProprietaire = ecrire(&TBaseXiKS::XiCopieUtilisateur, ARecord.Proprietaire, cOptionnelleNTE);
  AEnr.AvecReceptionSMS = ARecord.AvecReceptionSMS;
  AEnr.DestinataireEnvoiInfo = ARecord.DestinataireEnvoiInfo;
  AEnr.IdentPhoto = ecrire(&TBaseXiKS::XiFichierExterne, ARecord.NumeroPhoto, cOptionnelleNTE);
}

// --- students: SQL -------------------------------------------------------------------------

bool TNetEleve::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_ETUDIANT"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneTexteSQL(AStructure, "IDENTIFIANT", 80);
  ColonneReferenceSQL(AStructure, "IDENTCIVILITE", false);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 30, true);
  ColonneTexteSQL(AStructure, "NOMJF", 30);
  TStructureChamp* prenom = ColonneTexteSQL(AStructure, "PRENOM", 25);
  for (const char* ligne : {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"}) ColonneTexteSQL(AStructure, ligne, 60);
  ColonneTexteSQL(AStructure, "CODEPOSTAL", 8);
  for (const char* reference : {"IDENTLIEU", "IDENTPAYS", "IDENTPROVINCE"}) ColonneReferenceSQL(AStructure, reference, false);
  for (const char* telephone : {"TELEPHONEFIXE", "TELEPHONEPORTABLEINDICATIF", "TELEPHONEPORTABLENUMERO"})
    ColonneTexteSQL(AStructure, telephone, 20);
  ColonneTexteSQL(AStructure, "NUMERONATIONAL", 16);
  ColonneTexteSQL(AStructure, "NUMEROSECURITES", 50);
  ColonneTexteSQL(AStructure, "CLESECURITES", 2);
  ColonneTexteSQL(AStructure, "COMMENTAIRE", 250);
  ColonneTexteSQL(AStructure, "COTISATION", 10);
  ColonneTexteSQL(AStructure, "NUMEROCONTRAT", 50);
  for (const char* reference : {"IDENTASSURANCE", "IDENTMUTUELLE", "IDENTMOTIFCOTISATION"})
    ColonneReferenceSQL(AStructure, reference, false);
  TStructureChamp* naissance = ColonneSQLStockee<TStructureChampDate>(AStructure, "NAISSANCEDATE", false);
  ColonneReferenceSQL(AStructure, "NAISSANCEIDENTLIEU", false);
  ColonneReferenceSQL(AStructure, "NAISSANCEIDENTPAYS", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "NAISSANCESEXE", false, int32_t(10), QStringLiteral("Masculin"),
                                            QStringLiteral("Feminin"));
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "REDOUBLANT", false);
  ColonneTexteSQL(AStructure, "CURSUS", 60);
  ColonneReferenceSQL(AStructure, "IDENTMODALITEADMISSION", false);
  ColonneTexteSQL(AStructure, "EMAIL", 100);
  for (const char* drapeau : {"ESTPUBLIE", "AVECRECEPTIONSMS", "DESTENVOIINFO"})
    ColonneSQLStockee<TStructureChampBoolean>(AStructure, drapeau, false);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIRE", false);
  ColonneReferenceSQL(AStructure, "IDENTPHOTO", false);
  ClePrimaireSQL(AStructure, "PK_KAL_ETUDIANT", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_ETUDIANT", {nom, prenom, naissance});
  return true;
}

void TNetEleve::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                       const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_ETUDIANTCIVILITE", "IDENTCIVILITE", "TXiCivilite"},
      {"FK_ETUDIANTASSURANCE", "IDENTASSURANCE", "TXiAssurance"},
      {"FK_ETUDIANTMUTUELLE", "IDENTMUTUELLE", "TXiMutuelle"},
      {"FK_ETUDIANTMOTIFCOTISATION", "IDENTMOTIFCOTISATION", "TXiMotifCotisation"},
      {"FK_ETUDIANTLIEU", "IDENTLIEU", "TXiLieu"},
      {"FK_ETUDIANTPAYS", "IDENTPAYS", "TXiPays"},
      {"FK_ETUDIANTPROVINCE", "IDENTPROVINCE", "TXiProvince"},
      {"FK_ETUDIANTNAISSANCELIEU", "NAISSANCEIDENTLIEU", "TXiLieu"},
      {"FK_ETUDIANTNAISSANCEPAYS", "NAISSANCEIDENTPAYS", "TXiPays"},
      {"FK_ETUDIANTMODALITEADMISSION", "IDENTMODALITEADMISSION", "TXiModaliteAdmission"},
      {"FK_ETUDIANTPROPRIETAIRE", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur"},
      {"FK_ETUDIANTPHOTO", "IDENTPHOTO", "TXiFichierExterne"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetEleve::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetEleve*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTIFIANT")->SetValeur(e.Identifiant);
  champ("IDENTCIVILITE")->SetValeur(e.IdentCivilite);
  champ("NOM")->SetValeur(e.Nom);
  champ("NOMJF")->SetValeur(e.NomJF);
  champ("PRENOM")->SetValeur(e.Prenom);
  RemplirAdresseSQL(AChamps, e.Adresse);
  champ("TELEPHONEFIXE")->SetValeur(e.Telephone.Fixe);
  champ("TELEPHONEPORTABLEINDICATIF")->SetValeur(e.Telephone.Portable.Indicatif);
  champ("TELEPHONEPORTABLENUMERO")->SetValeur(e.Telephone.Portable.Numero);
  champ("NUMERONATIONAL")->SetValeur(e.NumeroNational);
  champ("NUMEROSECURITES")->SetValeur(e.NumeroSecuriteS);
  champ("CLESECURITES")->SetValeur(e.CleSecuriteS);
  champ("COMMENTAIRE")->SetValeur(e.Commentaire);
  champ("COTISATION")->SetValeur(CotisationEnLibelle(e.Cotisation));
  champ("NUMEROCONTRAT")->SetValeur(e.NumeroContrat);
  champ("IDENTASSURANCE")->SetValeur(e.IdentAssurance);
  champ("IDENTMUTUELLE")->SetValeur(e.IdentMutuelle);
  champ("IDENTMOTIFCOTISATION")->SetValeur(e.IdentMotifCotisation);
  champ("NAISSANCEDATE")->SetValeur(double(e.InfoNaissance.Date));
  champ("NAISSANCEIDENTLIEU")->SetValeur(e.InfoNaissance.IdentLieu);
  champ("NAISSANCEIDENTPAYS")->SetValeur(e.InfoNaissance.IdentPays);
  champ("NAISSANCESEXE")->SetValeur(bool(e.InfoNaissance.Sexe));
  champ("REDOUBLANT")->SetValeur(bool(e.InfoAnnee.Redoublant));
  champ("CURSUS")->SetValeur(e.InfoAnnee.Cursus);
  champ("IDENTMODALITEADMISSION")->SetValeur(e.InfoAnnee.IdentModaliteAdmission);
  champ("EMAIL")->SetValeur(e.Email);
  champ("ESTPUBLIE")->SetValeur(bool(e.EstPublie));
  champ("AVECRECEPTIONSMS")->SetValeur(bool(e.AvecReceptionSMS));
  champ("DESTENVOIINFO")->SetValeur(bool(e.DestinataireEnvoiInfo));
  champ("IDENTPROPRIETAIRE")->SetValeur(e.IdentProprietaire);
  champ("IDENTPHOTO")->SetValeur(e.IdentPhoto);
}

// --- students: the logins of a file below 11.0.0 ------------------------------------------

void TActionPLIdentifiantsEleveAvant11_0_0::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TXiEleve* eleves = BaseXiKS() ? BaseXiKS()->XiEleve() : nullptr;
  if (!eleves) return;
  const QString nom = eleves->ArticleExiste(ANumero) ? eleves->Lire(ANumero).Nom : QString();
  constexpr auto connexion = TypeGenreConnexion::GConnex_Eleve;
  CreerIdentifiants(ANumero, connexion, LoginUnique(nom, connexion), true);
}

// --- students of past years -------------------------------------------------------------------

void TNetEleveHistorique::ConvertirLecture(const TypeNetEleveHistorique& AEnr, TypeEleveHistorique& ARecord,
                                           Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.NomJF = AEnr.NomJF;
  ARecord.Prenom = AEnr.Prenom;
  ARecord.DateNaissance = AEnr.DateNaissance;
  ARecord.NumeroNational = AEnr.NumeroNational;
}

void TNetEleveHistorique::ConvertirEcriture(const TypeEleveHistorique& ARecord, uint32_t, bool,
                                            TypeNetEleveHistorique& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.NomJF = ARecord.NomJF;
  AEnr.Prenom = ARecord.Prenom;
  AEnr.DateNaissance = ARecord.DateNaissance;
  AEnr.NumeroNational = ARecord.NumeroNational;
}

// --- memberships of a student in a resource ---------------------------------------------------

bool TNetRelationRessourceEleve::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_RESSOURCEELEVE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* genre = ColonneTexteSQL(AStructure, "GENRERESSOURCE", 50);
  TStructureChamp* ressource = ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  TStructureChamp* eleve = ColonneReferenceSQL(AStructure, "IDENTELEVE", true);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEENTREE", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATESORTIE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_RESSOURCEELEVE", ident);
  IndexSQLStockee(AStructure, "IX_KAL_REL_RESSOURCEELEVE", {genre, ressource, eleve}, false);
  return true;
}

void TNetRelationRessourceEleve::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESSOURCEELEVERESS", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESSOURCEELEVEETUD", "IDENTELEVE", "TXiEleve");
}

void TNetRelationRessourceEleve::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  static const char* const cGenres[] = {"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"};
  const auto& e = *static_cast<const TypeNetRelationRessourceEleve*>(AEnregistrement);
  const auto genre = std::size_t(e.GenreRessource);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("GENRERESSOURCE"))
      ->SetValeur(genre < std::size(cGenres) ? QString::fromLatin1(cGenres[genre]) : QString());
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTELEVE"))->SetValeur(e.IdentEleve);
  AChamps.GetItem(QStringLiteral("DATEENTREE"))->SetValeur(double(e.DateEntree));
  AChamps.GetItem(QStringLiteral("DATESORTIE"))->SetValeur(double(e.DateSortie));
}

void TNetRelationRessourceEleve::ConvertirLecture(const TypeNetRelationRessourceEleve& AEnr,
                                                  TypeRelationRessourceEleve& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreRessource = AEnr.GenreRessource;
  ARecord.NumeroRessource = IdentEnNumero(TableNTE(*this, &TBaseXiKS::XiRessource), AEnr.IdentRessource,
                                          cObligatoireNTE, AErreur, TableConvertie());
  ARecord.NumeroEleve =
      IdentEnNumero(TableNTE(*this, &TBaseXiKS::XiEleve), AEnr.IdentEleve, cObligatoireNTE, AErreur, TableConvertie());
  ARecord.DateEntree = AEnr.DateEntree;
  ARecord.DateSortie = AEnr.DateSortie;
}

void TNetRelationRessourceEleve::ConvertirEcriture(const TypeRelationRessourceEleve& ARecord, uint32_t, bool,
                                                   TypeNetRelationRessourceEleve& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreRessource = ARecord.GenreRessource;
  AEnr.IdentRessource = NumeroEnIdent(TableNTE(*this, &TBaseXiKS::XiRessource), ARecord.NumeroRessource,
                                      cObligatoireNTE, AErreur, TableConvertie());
  AEnr.IdentEleve =
      NumeroEnIdent(TableNTE(*this, &TBaseXiKS::XiEleve), ARecord.NumeroEleve, cObligatoireNTE, AErreur, TableConvertie());
  AEnr.DateEntree = ARecord.DateEntree;
  AEnr.DateSortie = ARecord.DateSortie;
}

// --- promotions of a student in past years -----------------------------------------------------

TXiClientServeur_* TableDuGenreHistoriqueKS(TBaseXiKS* ABase, TypeGenreTableHistorique AGenre, bool AEleve) {
  if (!ABase || !GenreDuCoteNTE(AGenre, AEleve)) return nullptr;
  const std::vector<TXiClientServeur_*>& tables =
      ABase->AssocParGenre().Tables(TypeInfo<TypeGenreTableHistorique>());
  const auto rang = std::size_t(AGenre);
  return rang < tables.size() ? tables[rang] : nullptr;
}

namespace net_table_eleve {

// One reference of a history link, read (ALecture) or written, in the
// table its kind names; a kind of the other side gives 0 and its error.
uint32_t ReferenceHistoriqueNTE(const TNetXiKS& ADescripteur, TypeGenreTableHistorique AGenre, bool AEleve,
                                uint32_t AValeur, bool ALecture, Ptr<IResultat>& AErreur) {
  if (!GenreDuCoteNTE(AGenre, AEleve)) {
    AjouterErreurNTE(AErreur, NetTableKS_Eleve_RS_TableHistoriqueDuGenreInexistant());
    return 0;
  }
  TXiClientServeur_* table = TableDuGenreHistoriqueKS(ADescripteur.BaseXiKS(), AGenre, AEleve);
  return ALecture ? IdentEnNumero(table, AValeur, cObligatoireNTE, AErreur, ADescripteur.TableConvertie())
                  : NumeroEnIdent(table, AValeur, cObligatoireNTE, AErreur, ADescripteur.TableConvertie());
}

}  // namespace net_table_eleve

void TNetRelationHistoriqueRessourceEleve::ConvertirLecture(const TypeNetRelationHistoriqueRessourceEleve& AEnr,
                                                            TypeRelationHistoriqueRessourceEleve& ARecord,
                                                            Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Annee = AEnr.Annee;
  ARecord.GenreRessourceHistorique = AEnr.GenreRessourceHistorique;
  ARecord.NumeroRessource =
      ReferenceHistoriqueNTE(*this, AEnr.GenreRessourceHistorique, false, AEnr.IdentRessource, true, AErreur);
  ARecord.GenreEleveHistorique = AEnr.GenreEleveHistorique;
  ARecord.NumeroEleve = ReferenceHistoriqueNTE(*this, AEnr.GenreEleveHistorique, true, AEnr.IdentEleve, true, AErreur);
}

void TNetRelationHistoriqueRessourceEleve::ConvertirEcriture(const TypeRelationHistoriqueRessourceEleve& ARecord,
                                                             uint32_t, bool,
                                                             TypeNetRelationHistoriqueRessourceEleve& AEnr,
                                                             Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Annee = ARecord.Annee;
  AEnr.GenreRessourceHistorique = ARecord.GenreRessourceHistorique;
  AEnr.IdentRessource =
      ReferenceHistoriqueNTE(*this, ARecord.GenreRessourceHistorique, false, ARecord.NumeroRessource, false, AErreur);
  AEnr.GenreEleveHistorique = ARecord.GenreEleveHistorique;
  AEnr.IdentEleve = ReferenceHistoriqueNTE(*this, ARecord.GenreEleveHistorique, true, ARecord.NumeroEleve, false, AErreur);
}

// --- instanciators -----------------------------------------------------------------------------

TNetXi* TInstanciateursEleve::Eleve(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS(
      ANetBase, ALigne, {&FabriqueNetXiKS<TNetEleveAvant_11_0_0>, &FabriqueNetXiKS<TNetEleveAvant_12_0_0>},
      &FabriqueNetXiKS<TNetEleve>, &TXiEleve::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (auto* ancien = dynamic_cast<TNetEleveAvant_11_0_0*>(descripteur); ancien && base) {
    auto action = std::make_unique<TActionPLIdentifiantsEleveAvant11_0_0>(base);
    ancien->ActionIdentifiants = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  return descripteur;
}

TNetXi* TInstanciateursEleve::EleveHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS(ANetBase, ALigne, {}, &FabriqueNetXiKS<TNetEleveHistorique>,
                           &TXiEleveHistorique::Class());
}

TNetXi* TInstanciateursEleve::RelationRessourceEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS(ANetBase, ALigne, {}, &FabriqueNetXiKS<TNetRelationRessourceEleve>,
                           &TXiRelationRessourceEleve::Class());
}

TNetXi* TInstanciateursEleve::RelationHistoriqueRessourceEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS(ANetBase, ALigne, {}, &FabriqueNetXiKS<TNetRelationHistoriqueRessourceEleve>,
                           &TXiRelationHistoriqueRessourceEleve::Class());
}

}  // namespace ks
