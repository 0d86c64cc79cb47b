// The official PlayFab Node SDK signs in to the rewards server and runs cloud scripts over TLS.
"use strict";
const assert = require("node:assert/strict");
const { test } = require("node:test");
const PlayFab = require("playfab-sdk/Scripts/PlayFab/PlayFab");
const PlayFabClient = require("playfab-sdk/Scripts/PlayFab/PlayFabClient");

PlayFab.settings.titleId = "SATSFERRY";
PlayFab.settings.productionUrl = process.env.SATSFERRY_SERVER_URL.replace(/\/$/, "");

function call(method, request) {
  return new Promise((resolve, reject) => {
    PlayFabClient[method](request, (error, result) => (error ? reject(error) : resolve(result.data)));
  });
}

test("signs in, credits and reads sats through cloud scripts", async () => {
  const login = await call("LoginWithCustomID", {
    CustomId: "node-sdk-device",
    CreateAccount: true,
    InfoRequestParameters: { GetUserVirtualCurrency: true, GetUserAccountInfo: true },
  });
  assert.equal(login.NewlyCreated, true);
  assert.deepEqual(login.InfoResultPayload.UserVirtualCurrency, { PT: 0, SR: 0 });
  assert.equal(typeof login.EntityToken.EntityToken, "string");

  const credit = await call("ExecuteCloudScript", {
    FunctionName: "addPoint",
    FunctionParameter: {
      amount: 1,
      reason: "level",
      record: Buffer.from("node-sdk-run").toString("base64"),
      build: "node-sdk-test",
    },
    GeneratePlayStreamEvent: false,
  });
  assert.deepEqual(credit.FunctionResult, {
    type: "addPoint",
    success: true,
    data: "1",
    status: "credited",
  });

  const points = await call("ExecuteCloudScript", {
    FunctionName: "getPoints",
    GeneratePlayStreamEvent: true,
  });
  assert.equal(points.FunctionResult.data, "1");
});

test("display names and the SDK's view of an error", async () => {
  await call("UpdateUserTitleDisplayName", { DisplayName: "Node Skipper" });
  const info = await call("GetAccountInfo", {});
  assert.equal(info.AccountInfo.TitleInfo.DisplayName, "Node Skipper");
  await assert.rejects(call("UpdateUserTitleDisplayName", { DisplayName: "" }), (error) => {
    assert.equal(error.error, "InvalidParams");
    assert.equal(error.errorCode, 1000);
    return true;
  });
});
