// The stored SMS templates ("SMSTYPE", from 7.0.0.0), sent SMS
// ("SMSENVOYE", from 7.0.0.0) and mail templates ("MAILTYPE", from
// 9.0.0.0), each declared by its column table (ColonnesStockees.h).
//
//  - SMSTYPE and MAILTYPE are stored as their rows. Below 12.0.0 a mail
//    template's tags could hold accents: once a row of such a file is read,
//    TActionRemplacementBalisesAccentuees replaces in its subject and text
//    "Matière", "Période", "LibelléLong", "Durée", "Créneau" by the same
//    words without accent, in that order, and writes the row back when
//    anything changed.
//  - SMSENVOYE: the template is optional; the recipient and the target are
//    found in the table of their kind, optional (NetTableKS_LettreType.h).
//    Its SQL kind columns are integers and carry the kind's ordinal.
//  - SQL: enumerations export their texts, Booleans "oui"/"non", the
//    products of a mail template always "KS".
//  - Initial rows: a new base (an SMS table without rows, not being read)
//    gets "Bonne rentrée" for teachers; every run finds, or creates when
//    the base is not being read, the three connection templates (teachers,
//    students, staff), which join the table's predefined templates. Each
//    template is found by its recipient kind, category and label, created
//    through the SMS templates' service; a refusal is ignored.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_SMSType.h"

namespace ks {

using TypeNetSMSTypeCP = TypeSMSType;
using TypeNetMailTypeCP = TypeMailType;

struct TypeNetSMSEnvoyeCP {
  uint32_t Ident = 0;
  QString VMSMID;
  TDateTime DateEnvoi = 0;
  int32_t _GenreCible = 0;
  QString NomCible;
  QString NomClasseCible;
  uint32_t IdentCible = 0;
  int32_t _GenreDestinataire = 0;
  QString NomDestinataire;
  QString TelDestinataire;
  uint32_t IdentDestinataire = 0;
  QString LibelleSMSType;
  uint32_t IdentSMSType = 0;
  QString Texte;
  int32_t CodeStatut = 0;
  QString Erreur;
  double Cout = 0;
  TypeProduitMessage ProduitEnvoyeur = TypeProduitMessage::PQS_NONASSIGNE;
  Boolean EstExtrait;
};
KS_TYPE_RECORD_DECLAREE(TypeNetSMSEnvoyeCP)

// --- SMS templates -----------------------------------------------------------------------

// Each class here: its column table in NetTableKS_SMSType.cpp.
class TNetSMSType : public TNetXiKSColonnes<TNetSMSType, TypeSMSType, TypeNetSMSTypeCP> {
  KS_NET_COLONNES(TNetSMSType, TypeSMSType, TypeNetSMSTypeCP)
};

class TGestionnaireArticlesInitiauxSMSType : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxSMSType, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // The connection templates; ALecture: the base is being read (none created).
  void CreerArticlesInitiaux(bool ALecture) override;
  // "Bonne rentrée", for a table that had no row.
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

// --- sent SMS ----------------------------------------------------------------------------

class TNetSMSEnvoye : public TNetXiKSColonnes<TNetSMSEnvoye, TypeSMSEnvoye, TypeNetSMSEnvoyeCP> {
  KS_NET_COLONNES(TNetSMSEnvoye, TypeSMSEnvoye, TypeNetSMSEnvoyeCP)
};

// --- mail templates ----------------------------------------------------------------------

class TNetMailType : public TNetXiKSColonnes<TNetMailType, TypeMailType, TypeNetMailTypeCP> {
  KS_NET_COLONNES(TNetMailType, TypeMailType, TypeNetMailTypeCP)
};

// The text Atexte with the accented tags replaced (see the header).
QString RemplacerBalisesAccentueesKS(const QString& ATexte);

// Repairs the tags of each mail template read (activated by the older descriptor).
class TActionRemplacementBalisesAccentuees : public TActionPostLectureArticleKS {
  KS_CLASSE_DECLAREE(TActionRemplacementBalisesAccentuees, TActionPostLectureArticleKS)
 public:
  using TActionPostLectureArticleKS::TActionPostLectureArticleKS;
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;
};

// Files below 12.0.0: the same record; each row read activates the repair of its tags.
class TNetMailTypeAvant12_0_0 : public TNetXiKSAncien<TNetMailTypeAvant12_0_0, TNetMailType, TypeNetMailTypeCP> {
  KS_NET_ANCIEN(TNetMailTypeAvant12_0_0, TNetMailType, TypeNetMailTypeCP)
  void ApresLectureArticle(const TypeNetMailTypeCP& AAncien, const TypeNetMailTypeCP& ACourant, TypeMailType& ARecord,
                           Ptr<IResultat>& AErreur);
  TActionRemplacementBalisesAccentuees* Remplacement = nullptr;  // owned by the descriptor's actions
};

}  // namespace ks
