// Client functions: one service call each, for the import supports, the
// web-space entries and the other callers that go on with a batch whatever
// one element does. A function asks the base's accessor for the service,
// makes the call and, as the call says, makes the created article current
// in its table ([c]: the answer is whether it could), checks it exists
// ([k]), answers its number ([n]) or hands it back ([o]). Any exception
// (service missing, refusal, bad article) becomes the plain answer (false,
// 0) and is written to the "Services" trace at its first level, with the
// function's name: a failure is never silent on the server.
//
// Threads: the main thread, like the services.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;
using TColor = int32_t;

bool CreerCiviliteClient(TBaseXiKS& ABaseXi, const QString& ANom);
bool CreerPaysClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& ANationalite, const QString& ACode);
bool CreerProfessionClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerSituationClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerLienParenteClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerModaliteAdmissionClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerSiteClient(TBaseXiKS& ABaseXi, const QString& ANom, TColor ACouleur);
// [o]: the province created, 0 on failure.
bool CreerProvinceClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t& ANumeroCree);
// [n]: the place created with no country; 0 on failure.
uint32_t CreerLieuClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
// [c]: the partition (subject, sub-family) created made current.
bool CreerPartitionClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroClasse);
bool CreerMatiereClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ALibelle, TColor ACouleur);
bool CreerSousFamilleClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroFamille);
// [k] [o]: the period created, checked to exist.
bool CreerPeriodeClient(TBaseXiKS& ABaseXi, const QString& ALibelle, uint32_t ANumeroCalendrier,
                        const TypeDomaine& ADomaine, uint32_t AOrdre, uint32_t& ANumeroCree);

}  // namespace ks
